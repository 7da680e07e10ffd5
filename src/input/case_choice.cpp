#include "input/case_choice.h"

#include "data/viewer_state.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/scan_codes.h"
#include "screen/window.h"

namespace qordox {
namespace {

constexpr std::int16_t CHOSEN_FG = 14;
constexpr std::int16_t CHOSEN_BG = 1;
constexpr std::int16_t NO_OFFSET = 5;
constexpr std::int16_t CURSOR_OFFSET = 7;

std::int16_t offset(std::int16_t col, std::int16_t by) {
    return static_cast<std::int16_t>(col + by);
}

}  // namespace

void draw_case_choice(std::int16_t col, std::int16_t row) {
    Window* window = viewer_state.search_window;
    if (window == nullptr) {
        return;
    }
    const std::int16_t fg = window->get_fg();
    const std::int16_t bg = window->get_bg();
    const std::int16_t no_col = offset(col, NO_OFFSET);
    if (viewer_state.case_sensitive != 0) {
        window->put_text_colored("YES", col, row, CHOSEN_FG, CHOSEN_BG);
        window->put_text_colored("no", no_col, row, fg, bg);
    } else {
        window->put_text_colored("NO", no_col, row, CHOSEN_FG, CHOSEN_BG);
        window->put_text_colored("yes", col, row, fg, bg);
    }
    window->put_char_colored(' ', offset(col, CURSOR_OFFSET), row, CHOSEN_FG, bg);
    window->move_to(offset(col, CURSOR_OFFSET), row);
}

std::int16_t ask_case_choice(std::int16_t col, std::int16_t row) {
    pc::normal_cursor();
    std::uint8_t byte = 0;
    for (;;) {
        draw_case_choice(col, row);
        byte = pc::read_key_byte();
        if (byte == pc::KEY_ENTER_BYTE || byte == pc::KEY_ESC_BYTE) {
            break;
        }
        viewer_state.case_sensitive = viewer_state.case_sensitive == 0 ? 1 : 0;
    }
    pc::hide_cursor();
    return byte == pc::KEY_ENTER_BYTE ? 1 : 0;
}

}  // namespace qordox
