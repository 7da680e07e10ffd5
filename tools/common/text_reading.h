// Which reading of a document's bytes its author meant: UTF-8, or code page 437 as release
// notes, FILE_ID.DIZ files and BBS screens are written.
#pragma once

#include <string>
#include <string_view>

namespace tool_text {

enum class Reading { utf8, cp437 };

// Code page 437 when the bytes are not UTF-8. When they are, UTF-8 unless the code page 437
// reading looks the more like text: a pair of code page 437 bytes that happens to be UTF-8
// (the line and corner of "─┐", C4 BF) reads as a lone letter of another script (U+013F),
// where a real UTF-8 letter outside code page 437 stands in a word of its own script, and a
// real two-byte character read as code page 437 puts a box-drawing character against a letter
// ("╨É" for the Cyrillic "А"). Each reading counts the characters that look wrong in it; UTF-8
// wins a tie. Control codes do not decide: in ASCII text they are control codes, whose
// pictures --encoding cp437 shows.
Reading decide_reading(std::string_view bytes);

// The bytes as code page 437, in UTF-8: every code is its glyph (release notes use the arrows,
// suits and faces of codes 1-31 as pictures), but for tabs, line ends and form feeds, which
// keep their meaning.
std::string cp437_text_to_utf8(std::string_view bytes);

const char* reading_name(Reading reading);  // "UTF-8" or "code page 437"

}  // namespace tool_text
