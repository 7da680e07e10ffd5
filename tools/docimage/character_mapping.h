// The characters of a document that its code page cannot hold, replaced before the document is
// laid out: by a plain stand-in where one exists (see stand_ins.h), else, when a transliterator
// is given, by their Latin form, and '?' for what has none. Each kind of change is told once,
// with its count and first place in the source.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/code_page.h"

namespace docimage {

// Latin letters for a run of characters of another script, both in UTF-8 ("Алексей" ->
// "Aleksej"); what it cannot write in Latin it leaves as it is.
using Transliterate = std::function<std::string(std::string_view)>;

struct MappedText {
    std::string text;                   // UTF-8, every character one that the page holds
    std::vector<std::string> warnings;  // "FILE:LINE:COL: warning: ..."
};

// Leaves control characters and bytes that are not UTF-8 as they are, for the builder to
// report. Columns count the source's characters, a tab as one.
// `page` is the code page the document is written in.
MappedText map_characters(std::string_view text, const std::string& file_name,
                          const Transliterate& transliterate,
                          const pc::CodePage& page = pc::code_page_437());

// True when a document line can hold `ch` as it is: printable ASCII, or a character of `page`
// that is not the picture of a control code.
bool holds_as_is(char32_t ch, const pc::CodePage& page = pc::code_page_437());

}  // namespace docimage
