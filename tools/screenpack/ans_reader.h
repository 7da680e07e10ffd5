// Reads ANSI art (.ans) into an 80x25 grid, as DOS's ANSI driver would draw it: a character
// written in column 80 moves the cursor to the start of the next row. Understood: SGR 0, 1,
// 5, 22, 25, 30-37, 39, 40-47, 49 and 90-97; cursor up, down, forward, back and position;
// clear screen (2J); CR, LF (which also returns to column 1) and tab stops every 8 columns.
// A SAUCE record and everything after an end-of-file byte (26) are ignored. The text is
// UTF-8 or code page 437; in code page 437 the bytes 1-31 other than those controls are
// glyphs. Problems are reported as "FILE:LINE:COL: what is wrong", the column counting the
// source's own characters (an escape sequence's too) up to where the problem starts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/screen_record.h"
#include "screenpack/art_grid.h"

namespace screenpack {

enum class Encoding { automatic, utf8, cp437 };

struct ReadResult {
    ArtGrid grid;
    // Whether the art needs bright backgrounds, and its SAUCE record's fields.
    qordox::ScreenRecord record;
    std::vector<std::string> errors;
    bool ok() const { return errors.empty(); }
};

// `automatic` takes the text as UTF-8 when it is valid UTF-8 without glyph bytes 1-31,
// else as code page 437.
ReadResult read_ans(std::string_view bytes, const std::string& file_name, Encoding encoding);

// The art without its SAUCE record (and comment block) and without what follows an
// end-of-file byte.
std::string_view strip_sauce(std::string_view bytes);

}  // namespace screenpack
