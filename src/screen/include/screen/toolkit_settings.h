// Toolkit-wide settings, one set for the whole program; any caller may change them.
#pragma once

#include <cstdint>

namespace qordox {

// Fill character of Window::put_text_padded when given none: 176 (light shade) widened as a
// signed byte, 0xFFB0. Output uses its low byte.
inline constexpr std::int16_t FILL_CHAR_LIGHT_SHADE = static_cast<std::int16_t>(0xFFB0);
extern std::int16_t fill_char;

// Colours of an input field of the line editor.
extern std::int16_t input_fg;
extern std::int16_t input_bg;

}  // namespace qordox
