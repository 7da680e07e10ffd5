#include "screen/toolkit_settings.h"

namespace qordox {

std::int16_t fill_char = FILL_CHAR_LIGHT_SHADE;
std::int16_t input_fg = 14;
std::int16_t input_bg = 4;

}  // namespace qordox
