#include "qordox_make/title_text.h"

#include <cstdio>

#include "data/content_block_format.h"
#include "source_errors.h"
#include "utf8.h"

namespace qordox_make {

TitleResult title_from_utf8(std::string_view text, const pc::CodePage& page) {
    TitleResult result;
    tool_source::SourceErrors errors(TITLE_SOURCE, result.errors);
    std::size_t pos = 0;
    for (std::size_t column = 1; pos < text.size(); ++column) {
        char32_t ch = 0;
        if (!tool_utf8::decode(text, pos, ch)) {
            ++pos;
            errors.add(1, column, "invalid UTF-8");
            continue;
        }
        const bool control = ch < 0x20 || ch == 0x7F;
        const int code = control ? -1 : page.code_of(ch);
        if (code > 0) {
            result.title.push_back(static_cast<char>(code));
            continue;
        }
        char name[16];
        std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(ch));
        errors.add(1, column,
                   std::string("character ") + name +
                       (control ? " is a control character"
                                : " is not in code page " + std::to_string(page.number)));
    }
    if (result.title.size() > qordox::TITLE_CAPACITY) {
        errors.add(1, 1,
                   "the title is " + std::to_string(result.title.size()) +
                       " characters long; at most " + std::to_string(qordox::TITLE_CAPACITY) +
                       " fit");
    }
    if (!result.ok()) {
        result.title.clear();
    }
    return result;
}

}  // namespace qordox_make
