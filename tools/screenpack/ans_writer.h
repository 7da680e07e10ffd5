// Writes an 80x25 grid as ANSI art that any ANSI viewer shows as the program does: SGR
// colours, cursor forward over cells never written, CR LF after each row that ends before
// column 80 (a full row wraps by itself, as under DOS). Rows stop at their last cell that
// the cleared screen does not already show. A screen of bright backgrounds says so (SAUCE's
// non-blink flag, else ESC[?33h; ESC[?33l where the record's flag says more than the screen
// shows), and a SAUCE record is kept. Art without one never reads back as having one.
#pragma once

#include <string>

#include "data/screen_record.h"
#include "platform/code_page.h"
#include "platform/vga_palette.h"
#include "screenpack/art_grid.h"

namespace screenpack {

struct WriteResult {
    std::string ans;
    std::string error;  // empty on success
};

// The grid's codes are of `page`, the reader's code page. Written as those bytes (the usual form
// of .ans files), or in UTF-8 for a terminal, each code as the page's character. The bytes
// cannot hold the characters 0, 9, 10, 13, 26 and 27, which viewers take as controls; UTF-8
// cannot hold 0, nor a code the page leaves without a character. With `palette`, each colour
// is also given as its colour in it, in PabloDraw's 24-bit codes (ESC[1;R;G;Bt for the
// foreground, ESC[0;R;G;Bt for the background), which ansilove draws.
WriteResult write_ans(const ArtGrid& grid, const pc::CodePage& page, bool utf8,
                      const qordox::ScreenRecord& record = {},
                      const pc::Palette* palette = nullptr);

}  // namespace screenpack
