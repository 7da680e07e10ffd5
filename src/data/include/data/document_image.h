// The document: a DocumentImage, the first entry of the content block (content_block.h), of
// at most DOCUMENT_CAPACITY bytes, and the look-up of its lines.
//
// Image layout (little-endian): bytes 0-3 the offset of the line table, bytes 4-5 the number
// of lines, from byte 6 the lines one after another, each ended by a NUL, then the line table
// (one 32-bit offset per line, the offset of its first character).
//
// tools/docimage builds the image from a text file at build time; the CMake function
// qordox_document_image makes a content block of it with the built-in screens and farewell.
// The program links qx_content_builtin (src/data/content/qordox.txt); a test may link its own.
#pragma once

#include <cstdint>

#include "data/viewer_layout.h"

namespace qordox {

inline constexpr std::int32_t DOCUMENT_CAPACITY = 300000;
// What a document may hold: its number of lines, and the characters of one line (a row of
// the viewer).
inline constexpr std::int32_t DOCUMENT_MIN_LINES = 2;
inline constexpr std::int32_t DOCUMENT_MAX_LINES = 16380;
inline constexpr std::int32_t DOCUMENT_MAX_LINE_CHARS = VIEWER_TEXT_COLS;

// Image header: where its fields lie.
inline constexpr std::int32_t IMAGE_TABLE_OFFSET_AT = 0;
inline constexpr std::int32_t IMAGE_LINE_COUNT_AT = 4;
inline constexpr std::int32_t IMAGE_FIRST_LINE_AT = 6;
// The viewer's rows per page, the height of its text window.
inline constexpr std::int16_t VIEWER_PAGE_ROWS = VIEWER_TEXT_WINDOW.height;

// Fills the document fields of viewer_state from the header of the content block's document:
// document_image, line_table, line_count, last_line and page_rows, and finds out whether the
// document holds text beyond ASCII. The header is trusted: the start-up has checked the block.
void prepare_document();

// Whether the prepared document holds text beyond ASCII in the selected code page: a code from
// 128 to 254 other than the shades, lines and blocks, which draw rather than spell
// (CodePage::is_text_beyond_ascii; 176..223 on 437). The built-in document's frame is drawn
// with those alone, so the built-in reader keeps the ASCII search field.
bool document_has_text_beyond_ascii();

// The first character of line k (0 <= k <= last_line): a NUL-terminated string that stays
// valid for the whole run. No range check: callers keep k within the document.
const char* line_address(std::int16_t k);

}  // namespace qordox
