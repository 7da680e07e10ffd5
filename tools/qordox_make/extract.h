// A reader's content as the source files it can be made again from: document.txt (UTF-8),
// menu.ans and exit.ans (ANSI art in the reader's code page, UTF-8 where that cannot hold a
// screen; rows end with CR LF, and the SAUCE record and bright backgrounds the art had are
// kept; a screen with a palette of its own is menu.xb or exit.xb, an XBin, which keeps it too),
// farewell.txt (the markup, UTF-8, one line) and title.txt (the title, UTF-8, one line; empty
// when the reader has none). Made again (the title given with --title), they give the same
// block.
#pragma once

#include <string>
#include <vector>

#include "qordox_make/content.h"

namespace qordox_make {

struct SourceFile {
    std::string name;
    std::string bytes;
};

struct ExtractResult {
    std::vector<SourceFile> files;      // in the order above; empty when `error` is set
    std::vector<std::string> warnings;  // "NAME: warning: ..."
    std::string error;
    bool ok() const { return error.empty(); }
};

// `content` comes from a checked block.
ExtractResult extract_sources(const Content& content);

// The document image's lines in UTF-8, each followed by a line feed.
std::string document_text(const std::vector<std::uint8_t>& image, const pc::CodePage& page);

}  // namespace qordox_make
