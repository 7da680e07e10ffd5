// Plain stand-ins for characters a DOS code page text cannot hold: typographic quotes, dashes,
// the ellipsis, spaces of other widths, bullets, arrows, and accented letters (an "A" for "À",
// "oe" for "œ").
#pragma once

#include <string_view>

#include "platform/code_page.h"

namespace tool_source {

// Code page 437's stand-in for `ch` in UTF-8, every character of it in code page 437 and none
// a control code's picture; empty when `ch` has none. Only characters that some page cannot
// hold have one: those outside it, and arrows and bullets that are pictures of its control
// codes (U+2192 '→' is code 26).
std::string_view stand_in(char32_t ch);

// The best stand-in for `ch` that `page` holds all of (a bullet is "∙" where the page has it,
// else "·", else "*"); empty when there is none. A caller asks only for a character the page
// cannot hold: the page's own character wins over any stand-in.
std::string_view stand_in(char32_t ch, const pc::CodePage& page);

// Whether a text in `page` can hold `ch` as it is: a character of the page, and neither a
// control character nor the picture of a control code.
bool page_holds(char32_t ch, const pc::CodePage& page);

}  // namespace tool_source
