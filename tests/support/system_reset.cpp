#include "support/system_reset.h"

#include "data/viewer_state.h"
#include "input/typed_text.h"
#include "platform/heap.h"
#include "screen/save_slots.h"
#include "screen/toolkit_settings.h"
#include "screen/window.h"

namespace test {

void reset_system_state() {
    pc::scripted::scripted().reset();
    for (auto& slot : qordox::save_slots) {
        pc::heap_release(slot.cells);
        slot = qordox::SaveSlot{};
    }
    qordox::fill_char = qordox::FILL_CHAR_LIGHT_SHADE;
    qordox::input_fg = 14;
    qordox::input_bg = 4;
    qordox::typed_text = qordox::TypedText::ascii;
    qordox::screen_window = qordox::Window(0, 0, 80, 25, 0, 1, 0);
    // A run stopped inside the search dialog leaves its heap window behind.
    qordox::Window::release(qordox::viewer_state.search_window);
    qordox::viewer_state = qordox::ViewerState{};
}

}  // namespace test
