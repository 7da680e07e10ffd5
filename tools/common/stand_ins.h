// Plain stand-ins for characters a code page 437 text cannot hold: typographic quotes, dashes,
// the ellipsis, spaces of other widths, bullets, arrows, and the accented letters code page
// 437 lacks (an "A" for "À", "oe" for "œ").
#pragma once

#include <string_view>

namespace tool_source {

// The stand-in for `ch` in UTF-8, every character of it in code page 437 and none a control
// code's picture; empty when `ch` has none. Only characters that a code page 437 text cannot
// hold have one: those outside it, and arrows and bullets that are pictures of its control
// codes (U+2192 '→' is code 26).
std::string_view stand_in(char32_t ch);

}  // namespace tool_source
