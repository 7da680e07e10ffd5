// Folding a line of a code page's text that is too wide into lines that fit, at spaces, as a
// reader of plain text expects: the breaking spaces are dropped, the lines after the first are
// indented as far as the line's own indent, and a list item's (after "- ", "* ", "1. " and the
// like, or the page's own bullets "∙ ", "· ", "■ ") as far as its text, so that the item keeps
// its hanging indent.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/code_page.h"

namespace docimage {

struct FoldedLine {
    std::vector<std::string> lines;  // each at most `width` wide; the line alone when it fits
    // Places (0-based, in the line) of words wider than a line, which are cut at the width.
    std::vector<std::size_t> cut_words;
};

FoldedLine fold_line(const std::string& line, std::size_t width,
                     const pc::CodePage& page = pc::code_page_437());

}  // namespace docimage
