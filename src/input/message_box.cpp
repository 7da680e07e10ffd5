#include "input/message_box.h"

#include <cstring>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "screen/window.h"

namespace qordox {
namespace {

constexpr std::int16_t SCREEN_COLS = 80;
constexpr std::uint8_t BELL = 7;

}  // namespace

void message_box(const char* text, std::int16_t col, std::int16_t row, std::int16_t fg,
                 std::int16_t bg, std::uint16_t wait_ms) {
    const auto length = static_cast<std::int16_t>(std::strlen(text));
    if (col == 0) {
        col = static_cast<std::int16_t>((SCREEN_COLS - length) / 2);
    }
    // One row exactly as wide as the text, its first character on (col, row). A left of 0
    // (col 1) hands the placement to the window's centring rule.
    Window box(static_cast<std::int16_t>(col - 1), static_cast<std::int16_t>(row - 1), length, 1,
               fg, bg, 0);
    box.show(true);
    box.put_text(text, 1, 1);
    pc::announce(text);
    pc::put_console_char(BELL);
    if (wait_ms != 0) {
        pc::delay_ms(wait_ms);
    } else {
        pc::read_key_byte();
    }
    box.close();
}

}  // namespace qordox
