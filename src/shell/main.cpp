#include "data/document_image.h"
#include "data/viewer_state.h"
#include "input/mouse.h"
#include "platform/console.h"
#include "platform/startup.h"
#include "screen/window.h"
#include "shell/exit_screen.h"
#include "shell/menu.h"

namespace qordox {
namespace {

// The viewer's two windows: the document area on rows 4-25 in yellow on blue, and the status
// bar on row 2 in black on light grey, framed by rows 1 and 3.
void create_viewer_windows() {
    viewer_state.text_window = Window::create(0, 3, 80, 22, 14, 1, 0);
    viewer_state.status_window = Window::create(0, 1, 80, 1, 0, 7, 0);
}

}  // namespace

std::int16_t main() {
    pc::hide_cursor();
    announce_mouse_detection();
    create_viewer_windows();
    prepare_document();
    run_menu();
    show_exit_screen();
    return 0;
}

}  // namespace qordox
