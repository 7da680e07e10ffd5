// Code page 437: the one table between the PC's character codes and Unicode.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pc {

// The glyph of a code; 0 is a blank and 1-31 and 127 are their pictures, not control codes.
char32_t cp437_to_unicode(std::uint8_t code);
// The code of a Unicode character, or -1 when code page 437 lacks it. 0 is never returned.
int unicode_to_cp437(char32_t ch);
// UTF-8 bytes of `ch` into `out`; returns their count (1..4).
int encode_utf8(char32_t ch, char out[4]);
// Every byte as its glyph, in UTF-8.
std::string cp437_to_utf8(std::string_view bytes);
// The capital of a letter whose capital code page 437 also holds: a..z and the pairs
// ç/Ç, ü/Ü, é/É, ä/Ä, å/Å, æ/Æ, ö/Ö, ñ/Ñ, σ/Σ and φ/Φ. Every other code as it is: a capital,
// and a letter with no capital in the code page (ß, ÿ, á, ë, ...).
std::uint8_t cp437_capital(std::uint8_t code);

}  // namespace pc
