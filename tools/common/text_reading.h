// Which reading of a document's bytes its author meant: UTF-8, or a DOS code page (437 as
// release notes, FILE_ID.DIZ files and BBS screens are written, or the reader's own).
#pragma once

#include <string>
#include <string_view>

#include "platform/code_page.h"

namespace tool_text {

enum class Reading { utf8, code_page };

// The code page's reading when the bytes are not UTF-8. When they are, UTF-8 unless the code
// page's reading looks the more like text. Each reading counts the characters that look wrong
// in it; UTF-8 wins a tie. In UTF-8, a character looks wrong when the page lacks it, it is not
// one of Latin-1's signs ("©", "«") and it is a letter alone among others of another script:
// the line and corner of "─┐" in 437 (C4 BF) read as U+013F among blanks. In the page, a
// two-byte character looks wrong when it puts a line or block against a letter: the Cyrillic
// "А" read as 437 is "╨É", the Cyrillic "а" read as 852 is "đ░". So a Russian UTF-8 text reads
// as UTF-8 for a reader in 866 and in 852 alike. Control codes do not decide: in ASCII text
// they are control codes, whose pictures --encoding cp437 shows.
Reading decide_reading(std::string_view bytes, const pc::CodePage& page = pc::code_page_437());

// The bytes as the code page's, in UTF-8: every code is its glyph (release notes use the
// arrows, suits and faces of codes 1-31 as pictures), but for tabs, line ends and form feeds,
// which keep their meaning.
std::string code_page_text_to_utf8(std::string_view bytes,
                                   const pc::CodePage& page = pc::code_page_437());

// "UTF-8" or "code page 866".
std::string reading_name(Reading reading, const pc::CodePage& page = pc::code_page_437());

}  // namespace tool_text
