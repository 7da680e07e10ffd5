#include "platform/console.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/format.h"
#include "platform/host.h"
#include "platform/presenting.h"
#include "platform/video_memory.h"

namespace pc {
namespace {

struct ConsoleState {
    TextRect window{1, 1, PAGE_COLS, PAGE_ROWS};
    std::uint8_t attribute = 0x07;
    std::int16_t col = 1;  // screen coordinates of the hardware cursor
    std::int16_t row = 1;
    CursorShape shape = CursorShape::normal;
    RowMoveLog row_moves;
};

ConsoleState console;

std::int32_t screen_cell(int col, int row) {
    return (row - 1) * PAGE_COLS + (col - 1);
}

void note_row_move(std::int16_t first_row, std::int16_t last_row, std::int16_t dest_row) {
    RowMoveLog& log = console.row_moves;
    if (log.count == RowMoveLog::CAPACITY) {
        log.overflowed = true;
        return;
    }
    log.moves[log.count++] = RowMove{first_row, last_row, dest_row};
}

void scroll_rect_up(const TextRect& r, std::uint8_t attr) {
    if (r.bottom > r.top) {
        move_text(r.left, r.top + 1, r.right, r.bottom, r.left, r.top);
    }
    for (int c = r.left; c <= r.right; ++c) {
        video_put(screen_cell(c, r.bottom), Cell{' ', attr});
    }
}

// Moves the cursor one line down inside `area`, scrolling it at its bottom.
void line_feed(const TextRect& area, std::uint8_t attr) {
    if (console.row < area.bottom) {
        ++console.row;
    } else {
        scroll_rect_up(area, attr);
    }
}

// Teletype-style output at the cursor within `area`. `attr` < 0 keeps each cell's attribute.
void write_at_cursor(const std::string& text, const TextRect& area, int attr, bool crlf_on_lf) {
    for (unsigned char ch : text) {
        switch (ch) {
            case '\a':
                host().bell();
                break;
            case '\r':
                console.col = area.left;
                break;
            case '\n':
                if (crlf_on_lf) {
                    console.col = area.left;
                }
                line_feed(area, attr < 0 ? 0x07 : static_cast<std::uint8_t>(attr));
                break;
            case '\b':
                if (console.col > area.left) {
                    --console.col;
                }
                break;
            default: {
                const std::int32_t cell = screen_cell(console.col, console.row);
                if (attr < 0) {
                    video_put_char(cell, ch);
                } else {
                    video_put(cell, Cell{ch, static_cast<std::uint8_t>(attr)});
                }
                if (++console.col > area.right) {
                    console.col = area.left;
                    line_feed(area, attr < 0 ? 0x07 : static_cast<std::uint8_t>(attr));
                }
            }
        }
    }
}

}  // namespace

void hide_cursor() {
    console.shape = CursorShape::hidden;
}
void normal_cursor() {
    console.shape = CursorShape::normal;
}
CursorShape cursor_shape() {
    return console.shape;
}

void set_text_window(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom) {
    if (left < 1 || top < 1 || right > PAGE_COLS || bottom > PAGE_ROWS || left > right ||
        top > bottom) {
        return;
    }
    console.window = TextRect{left, top, right, bottom};
    console.col = left;
    console.row = top;
}

TextRect text_window_rect() {
    return console.window;
}

void clear_window() {
    const TextRect& w = console.window;
    for (int r = w.top; r <= w.bottom; ++r) {
        for (int c = w.left; c <= w.right; ++c) {
            video_put(screen_cell(c, r), Cell{' ', console.attribute});
        }
    }
    console.col = w.left;
    console.row = w.top;
}

void set_text_color(std::uint8_t colour) {
    console.attribute = static_cast<std::uint8_t>((console.attribute & 0x70) | (colour & 0x8F));
}

void set_text_background(std::uint8_t colour) {
    console.attribute =
        static_cast<std::uint8_t>((console.attribute & 0x8F) | ((colour & 0x07) << 4));
}

void set_text_attribute(std::uint8_t attr) {
    console.attribute = attr;
}
std::uint8_t text_attribute() {
    return console.attribute;
}

void console_print(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = format_text(format, args);
    va_end(args);
    write_at_cursor(text, console.window, console.attribute, false);
}

void goto_xy(std::int16_t col, std::int16_t row) {
    const TextRect& w = console.window;
    const int screen_col = w.left + col - 1;
    const int screen_row = w.top + row - 1;
    if (col < 1 || row < 1 || screen_col > w.right || screen_row > w.bottom) {
        return;
    }
    console.col = static_cast<std::int16_t>(screen_col);
    console.row = static_cast<std::int16_t>(screen_row);
}

std::int16_t cursor_col() {
    return console.col;
}
std::int16_t cursor_row() {
    return console.row;
}

void move_text(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom,
               std::int16_t dest_left, std::int16_t dest_top) {
    const int width = right - left + 1;
    const int height = bottom - top + 1;
    if (left < 1 || top < 1 || right > PAGE_COLS || bottom > PAGE_ROWS || width <= 0 ||
        height <= 0 || dest_left < 1 || dest_top < 1 || dest_left + width - 1 > PAGE_COLS ||
        dest_top + height - 1 > PAGE_ROWS) {
        return;
    }
    // Row by row, in the order that reads every row before it is overwritten.
    const bool downwards = dest_top > top;
    for (int i = 0; i < height; ++i) {
        const int r = downwards ? height - 1 - i : i;
        video_copy(screen_cell(dest_left, dest_top + r), screen_cell(left, top + r), width);
    }
    if (left == 1 && right == PAGE_COLS && dest_left == 1 && dest_top != top) {
        note_row_move(top, bottom, dest_top);
    }
}

void put_console_char(std::uint8_t ch) {
    if (ch == '\a') {
        host().bell();
    }
}

void announce(const char* text) {
    std::string_view message(text);
    const auto first = message.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return;
    }
    message = message.substr(first, message.find_last_not_of(' ') - first + 1);
    host().announce(message);
}

void offer_choices(const ScreenChoices& choices) {
    host().choices_offered(choices);
}

void delay_ms(unsigned milliseconds) {
    present_before_wait();
    host().sleep_ms(milliseconds);
    wait_ended();
}

void std_print(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = format_text(format, args);
    va_end(args);
    if (host().stdout_is_console()) {
        // DOS writes standard output through the BIOS teletype: the whole screen, each cell
        // keeping its attribute, "\n" as CR LF.
        write_at_cursor(text, TextRect{1, 1, PAGE_COLS, PAGE_ROWS}, -1, true);
        // And it is on the screen as soon as it is written, even where the screen changes
        // again at once (the mouse detection's notice before the menu).
        present_before_blocking_call();
    } else {
        host().write_stdout(text);
    }
}

void end_program(int status) {
    present_before_wait();
    host().end_program(status & 0xFF);
    std::abort();  // a host's end_program never returns
}

RowMoveLog take_row_moves() {
    RowMoveLog log = console.row_moves;
    console.row_moves = RowMoveLog{};
    return log;
}

void console_reset() {
    console = ConsoleState{};
}

}  // namespace pc
