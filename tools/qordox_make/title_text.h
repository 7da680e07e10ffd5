// The reader's title as given on the command line (UTF-8) and as the block holds it (in the
// reader's code page). It is never drawn on the PC's screen, so it may hold the glyphs of codes
// 1-31 and 127 (a SAUCE title may); only control characters and characters outside the page are
// refused.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/code_page.h"

namespace qordox_make {

// The name that stands for the title in messages, as a file name would.
inline constexpr const char* TITLE_SOURCE = "--title";

struct TitleResult {
    std::string title;                // in the page; empty when errors
    std::vector<std::string> errors;  // "--title:1:COL: what is wrong"
    bool ok() const { return errors.empty(); }
};

TitleResult title_from_utf8(std::string_view text, const pc::CodePage& page);

}  // namespace qordox_make
