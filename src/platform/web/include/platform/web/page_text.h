// Texts that the page shows as text: the screen's rows (for selecting and copying) and a print
// job (for the browser's print dialog), both turned from their code page into UTF-8.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/code_page.h"
#include "platform/video_memory.h"

namespace pc::web {

// The 25 rows of the page, each 80 characters of `code_page`, joined by "\n"; code 0 reads as
// a space. A row with no letter, digit or currency sign (block art, a frame) reads as 80
// spaces: a screen reader would otherwise say each of its characters.
std::string screen_rows_text(std::span<const Cell, PAGE_CELLS> page, const CodePage& code_page);

// The raw printer stream as text: carriage returns dropped, form feeds kept (they part the
// pages), every other byte its glyph on `code_page`; line feeds stay line ends.
std::string print_job_text(std::string_view stream, const CodePage& code_page);

}  // namespace pc::web
