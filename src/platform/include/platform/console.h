// The console of the emulated PC: a text window, a current text attribute, the hardware cursor
// and the operations the system uses on them. Console output lands in the visible page.
#pragma once

#include <cstdint>

#include "platform/screen_choices.h"

namespace pc {

enum class CursorShape : std::uint8_t { hidden, normal };

struct TextRect {
    std::int16_t left, top, right, bottom;  // screen coordinates, 1-based, inclusive
};

// A full-width block move (columns 1-80), kept for the host so that it can present the move
// as a terminal scroll instead of a repaint.
struct RowMove {
    std::int16_t first_row, last_row, dest_row;  // screen rows, 1-based
};

void hide_cursor();
void normal_cursor();
CursorShape cursor_shape();

// Makes the rectangle the console window and homes the console cursor.
void set_text_window(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom);
TextRect text_window_rect();

// Fills the console window with blanks in the text attribute and homes the cursor.
void clear_window();

// Foreground and blink bits (colour 0..15, +128 for blink); background kept.
void set_text_color(std::uint8_t colour);
// Background bits (0..7); foreground and blink kept.
void set_text_background(std::uint8_t colour);
void set_text_attribute(std::uint8_t attr);
std::uint8_t text_attribute();

// printf-style output at the console cursor in the text attribute; advances the cursor,
// wrapping inside the console window and scrolling it at its bottom.
void console_print(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Moves the cursor to (col, row) of the console window; a position outside it is ignored.
void goto_xy(std::int16_t col, std::int16_t row);
// The cursor in screen coordinates (1-based).
std::int16_t cursor_col();
std::int16_t cursor_row();

// Copies a rectangle of cells (absolute screen coordinates) as if through a temporary.
void move_text(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom,
               std::int16_t dest_left, std::int16_t dest_top);

// Putting a character through the console: 7 sounds the bell; nothing else is used.
void put_console_char(std::uint8_t ch);

// Tells the host of a message just put up on the screen in a box, for a screen reader;
// `text` as shown (spaces around it are dropped). The screen is not touched.
void announce(const char* text);

// Tells the host of the choices the program now waits on (ScreenChoices{}: none any more), so
// that a host with a pointer can take a tap on one as the keys that choose it.
void offer_choices(const ScreenChoices& choices);

// Returns after the given time; keys typed meanwhile stay waiting.
void delay_ms(unsigned milliseconds);

// printf-style output to standard output: at the console cursor when standard output is the
// terminal, and shown at once, otherwise to the real standard output.
void std_print(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Ends the program; -1 is status 255.
[[noreturn]] void end_program(int status);

// --- For the hosts ---

// Full-width block moves since the last call, oldest first; `overflowed` when more were made
// than could be kept (the host then repaints instead of scrolling).
struct RowMoveLog {
    static constexpr int CAPACITY = 32;
    RowMove moves[CAPACITY];
    int count = 0;
    bool overflowed = false;
};
RowMoveLog take_row_moves();

// Power-on state: full-screen window, attribute 7, cursor at (1,1), normal shape.
void console_reset();

}  // namespace pc
