// Turns the text of a document (UTF-8) into a DocumentImage: lines mapped to a code page,
// each ended by a NUL, then the table of line offsets. Every content limit of the image is
// enforced here; a broken limit is reported as "FILE:LINE:COL: what is wrong", the column
// counting the source's own characters (a tab as one).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/document_image.h"
#include "docimage/character_mapping.h"
#include "platform/code_page.h"

namespace docimage {

inline constexpr std::size_t IMAGE_CAPACITY = qordox::DOCUMENT_CAPACITY;
inline constexpr std::size_t MAX_LINE_CHARS = qordox::DOCUMENT_MAX_LINE_CHARS;
inline constexpr std::size_t MIN_LINES = qordox::DOCUMENT_MIN_LINES;
inline constexpr std::size_t MAX_LINES = qordox::DOCUMENT_MAX_LINES;
inline constexpr std::size_t TAB_STOP = 8;
inline constexpr std::size_t HEADER_BYTES = qordox::IMAGE_FIRST_LINE_AT;
// The longest text that can fit the image: a character takes at most 3 bytes of UTF-8 for
// each of its bytes in the image, a line end 2 for its 5, and a byte order mark 3 more.
inline constexpr std::size_t MAX_SOURCE_BYTES = 3 * IMAGE_CAPACITY + 3;

// Figures of a built image, for reports and checks.
struct ImageFigures {
    std::size_t line_count = 0;
    std::size_t empty_lines = 0;
    std::size_t longest_line = 0;
    std::size_t table_offset = 0;
    std::size_t bytes_used = 0;
    std::size_t last_line_offset = 0;
};

struct BuildResult {
    std::vector<std::uint8_t> image;  // exactly bytes_used long; empty when errors
    ImageFigures figures;
    // "FILE:LINE:COL: what is wrong": one per kind of error in the lines, then those of the
    // whole.
    std::vector<std::string> errors;
    // "FILE:LINE:COL: warning: ...", one per kind of change made, with its count and first
    // place.
    std::vector<std::string> warnings;
    bool ok() const { return errors.empty(); }
};

struct DocumentOptions {
    // Lines wider than 80 columns are folded at spaces (see line_folding.h) instead of refused.
    bool wrap = false;
    // Characters that the code page cannot hold are replaced by a plain stand-in where one
    // exists (see stand_ins.h) instead of refused.
    bool stand_ins = false;
    // Lines wider than 80 columns are cut at column 80 instead of refused.
    bool cut = false;
    // Blanks at the end of a line are dropped (with a warning) instead of kept: an image's
    // line may end in blanks, but a text's trailing blanks are seldom meant.
    bool drop_trailing_blanks = false;
    // With stand_ins: what has no stand-in is written in Latin letters (see
    // character_mapping.h) instead of refused.
    Transliterate transliterate = {};
    // The code page the lines are written in; never null.
    const pc::CodePage* code_page = &pc::code_page_437();
};

// `file_name` is only used in messages. Accepts LF and CR LF line ends and skips a UTF-8 byte
// order mark; tabs expand to 8-column stops; a form feed becomes an empty line. A last line without
// a line end counts as a line. Errors in lines are told once per kind, with their count and first
// place.
BuildResult build_document_image(std::string_view text, const std::string& file_name,
                                 const DocumentOptions& options = {});

}  // namespace docimage
