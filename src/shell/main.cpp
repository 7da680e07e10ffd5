#include "data/content_block.h"
#include "data/document_image.h"
#include "data/viewer_layout.h"
#include "data/viewer_state.h"
#include "input/mouse.h"
#include "platform/console.h"
#include "platform/startup.h"
#include "screen/window.h"
#include "shell/exit_screen.h"
#include "shell/menu.h"

namespace qordox {
namespace {

// The viewer's two windows (viewer_layout.h).
void create_viewer_windows() {
    viewer_state.text_window = create_window(VIEWER_TEXT_WINDOW);
    viewer_state.status_window = create_window(VIEWER_STATUS_WINDOW);
}

}  // namespace

std::int16_t main() {
    select_content_code_page();
    pc::hide_cursor();
    announce_mouse_detection();
    create_viewer_windows();
    prepare_document();
    run_menu();
    show_exit_screen();
    return 0;
}

}  // namespace qordox
