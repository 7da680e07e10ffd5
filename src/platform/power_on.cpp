#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/presenting.h"
#include "platform/program.h"
#include "platform/video_memory.h"

namespace pc {

void power_on(MouseDriver mouse) {
    video_reset();
    console_reset();
    keyboard_reset();
    mouse_reset_state();
    install_mouse_driver(mouse);
    presenting_reset();
    set_visible_page_listener(visible_page_changed);
}

}  // namespace pc
