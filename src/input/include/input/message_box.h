// A one-line message in a framed box over whatever is on the screen.
#pragma once

#include <cstdint>

namespace qordox {

// Shows `text` (1..78 characters) with its first character at screen (col, row) (col 0
// centres it), sounds the bell, keeps the box up for wait_ms milliseconds (0: until a key
// byte) and puts back what lay beneath.
void message_box(const char* text, std::int16_t col, std::int16_t row, std::int16_t fg,
                 std::int16_t bg, std::uint16_t wait_ms);

}  // namespace qordox
