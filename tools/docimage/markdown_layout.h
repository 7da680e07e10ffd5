// A Markdown document (CommonMark with GitHub's tables, task lists and strike-through, read by
// cmark-gfm) laid out as a plain text of 80 columns, for the document image:
//   - a heading of level 1 is underlined with '═', of level 2 with '─'; lower levels are
//     written in capitals;
//   - paragraphs are filled; list items hang after their marker ('∙', "1.", "[x]"), block
//     quotes are marked with "│ ";
//   - code blocks keep their lines, never folded: a line too wide is cut, with a warning;
//   - emphasis markers go; a link shows its text and a number, "text [1]", and the block it
//     stands in is followed by "[1] address" (an address is numbered once; a link whose text
//     is its address shows the address alone); an image shows as "[image: alt]";
//   - tables are drawn with the box-drawing lines; raw HTML is dropped, with a warning.
// The lines and the bullet are the page's; where it lacks one, ASCII stands in ('=', '-', '|',
// '+' for every corner of a table) and the bullet is '·' or '*'.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/code_page.h"

namespace docimage {

struct MarkdownLayout {
    std::string text;                   // UTF-8, lines of at most `width` characters
    std::vector<std::string> warnings;  // "FILE:LINE:COL: warning: ...", at source places
    std::string first_heading;          // the text of the first heading, or ""
};

// `markdown` is UTF-8 whose every character takes one column and is held by `page` (see
// character_mapping.h).
MarkdownLayout lay_out_markdown(std::string_view markdown, const std::string& file_name,
                                const pc::CodePage& page = pc::code_page_437(),
                                std::size_t width = 80);

}  // namespace docimage
