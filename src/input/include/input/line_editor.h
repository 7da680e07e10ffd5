// The one-line editor in a window, and its two string helpers.
//
// edit_line(window, buffer, col, row, width, pad) edits the caller's NUL-terminated text in a
// field of `width` cells (1..80; other values are taken as the nearest of them) from
// window-relative (col, row), drawn in input_fg on input_bg with fill_char behind the text.
// It takes the characters typed_text names (typed_text.h) as typed text.
// The buffer must hold width + 1 bytes. A buffer holding a control character is emptied first
// (and stays so even if the edit is cancelled). A first key of Enter, Esc, F1..F6, Up, PgUp,
// Down or PgDn ends the edit at once; after that only Enter and Esc end it. Typing stores the
// character at the cursor and drops the rest of the text. Only Enter copies the edited text
// back. With `pad` set the buffer is then widened with spaces to `width`. The window's attr
// is set back to its own colours and the cursor hidden. Returns 0 after Esc, else 1.
#pragma once

#include <cstdint>

namespace qordox {

class Window;

std::int16_t edit_line(Window& window, char* buffer, std::int16_t col, std::int16_t row,
                       std::int16_t width, std::int16_t pad);

// 1 when the text holds a code the editor does not take as typed (below 32, 127, and above 126
// unless typed_text widens the set), else 0.
std::int16_t has_control_char(const char* text);

// Appends spaces to a text shorter than `length` up to `length` characters (the buffer must
// hold length + 1 bytes); a longer text is left untouched. Returns the buffer.
char* pad_with_spaces(char* buffer, std::int16_t length);

}  // namespace qordox
