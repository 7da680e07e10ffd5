#include <cstring>

#include "platform/console.h"
#include "screen/int16.h"
#include "screen/text_screen.h"
#include "screen/toolkit_settings.h"
#include "screen/window.h"

namespace qordox {
namespace {

std::int16_t text_length(const char* text) {
    return static_cast<std::int16_t>(std::strlen(text));
}

// The colour number of a markup code: its (up to) two characters read as decimal text, the
// usual way (blanks skipped, optional sign, digits up to the first non-digit; none gives 0).
int markup_number(const char* code, int available) {
    int i = 0;
    while (i < available && code[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < available && (code[i] == '+' || code[i] == '-')) {
        negative = code[i] == '-';
        ++i;
    }
    int value = 0;
    while (i < available && code[i] >= '0' && code[i] <= '9') {
        value = value * 10 + (code[i] - '0');
        ++i;
    }
    return negative ? -value : value;
}

constexpr std::int16_t MARKUP_BLINK_CODE = 16;
constexpr std::int16_t MARKUP_BLINK_COLOUR = 128;

}  // namespace

void Window::move_to(std::int16_t col, std::int16_t row) {
    cursor = cell_index(add16(left, col), add16(top, row));
    pc::goto_xy(add16(left, col), add16(top, row));
}

void Window::put_char(std::int16_t ch, std::int16_t col, std::int16_t row) {
    if (col != 0) {
        cursor = cell_index(add16(left, col), add16(top, row));
    }
    grid_put(cursor, static_cast<std::uint8_t>(ch), static_cast<std::uint8_t>(attr));
    cursor = add16(cursor, 1);
}

void Window::put_char_colored(std::int16_t ch, std::int16_t col, std::int16_t row, std::int16_t fg_,
                              std::int16_t bg_) {
    cursor = cell_index(add16(left, col), add16(top, row));
    grid_put(cursor, static_cast<std::uint8_t>(ch), static_cast<std::uint8_t>(make_attr(fg_, bg_)));
    cursor = add16(cursor, 1);
}

void Window::mark_bg(std::int16_t col, std::int16_t row, std::int16_t bg_, std::int16_t count) {
    if (count == 0) {
        count = width;
    }
    const std::int32_t start = cell_index(add16(left, col), add16(top, row));
    for (std::int32_t i = start; i < start + count; ++i) {
        const auto kept_fg = static_cast<std::int16_t>(grid_attr(i) & 15);
        grid_put_attr(i, static_cast<std::uint8_t>(make_attr(kept_fg, bg_)));
    }
}

std::int16_t Window::center_col(const char* text) const {
    const auto spare = static_cast<std::uint16_t>(width - text_length(text));
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(spare / 2 + 1));
}

void Window::put_text(const char* text, std::int16_t col, std::int16_t row) {
    if (col == 0) {
        col = center_col(text);
    }
    for (const char* p = text; *p != '\0'; ++p) {
        put_char(static_cast<std::uint8_t>(*p), col, row);
        col = add16(col, 1);
    }
}

void Window::put_text_colored(const char* text, std::int16_t col, std::int16_t row,
                              std::int16_t fg_, std::int16_t bg_) {
    if (col == 0) {
        col = center_col(text);
    }
    for (const char* p = text; *p != '\0'; ++p) {
        put_char_colored(static_cast<std::uint8_t>(*p), col, row, fg_, bg_);
        col = add16(col, 1);
    }
}

void Window::put_text_padded(const char* text, std::int16_t col, std::int16_t row,
                             std::int16_t field_width, std::int16_t fill) {
    put_text(text, col, row);
    const std::int16_t length = text_length(text);
    const std::int32_t missing = field_width - length;
    const auto fill_byte = static_cast<std::uint8_t>(fill != 0 ? fill : fill_char);
    for (std::int32_t i = 0; i < missing; ++i) {
        put_char(fill_byte, add16(col, length + i), row);
    }
}

void Window::put_markup(const char* text, std::int16_t col, std::int16_t row) {
    const std::int16_t length = text_length(text);
    if (col == 0) {
        std::int16_t bars = 0;
        for (const char* p = text; *p != '\0'; ++p) {
            bars = add16(bars, *p == '|' ? 1 : 0);
        }
        const auto visible = static_cast<std::int16_t>(length - 3 * bars);
        col = static_cast<std::int16_t>((width - visible) / 2 + 1);
    }
    std::int16_t colour = get_fg();
    for (std::int16_t i = 0; i < length;) {
        if (text[i] == '|') {
            const int available = length - i - 1 < 2 ? length - i - 1 : 2;
            const int number = markup_number(text + i + 1, available);
            colour = static_cast<std::int16_t>(number == MARKUP_BLINK_CODE ? MARKUP_BLINK_COLOUR
                                                                           : number);
            i = add16(i, 1 + available);
            continue;
        }
        put_char_colored(static_cast<std::uint8_t>(text[i]), col, row, colour, bg);
        col = add16(col, 1);
        i = add16(i, 1);
    }
}

}  // namespace qordox
