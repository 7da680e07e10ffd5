// One picture of the PC's screen, as the presenting (platform/presenting.h) hands it to the host:
// everything a host needs to show the screen, and nothing it would have to ask the PC for.
#pragma once

#include <span>

#include "platform/code_page.h"
#include "platform/console.h"
#include "platform/video_memory.h"

namespace pc {

struct Frame {
    std::span<const Cell, PAGE_CELLS> cells;  // the visible page, row after row
    const RowMoveLog* row_moves = nullptr;    // full-width block moves since the last frame
    int cursor_col = 1;                       // the hardware cursor, screen coordinates
    int cursor_row = 1;
    bool cursor_visible = false;
    // The blink switch (set_bright_backgrounds, platform/video_memory.h): attribute bit 7 as
    // a bright background, screen-wide, instead of blink.
    bool bright_backgrounds = false;
    // The colours the attribute nibbles stand for (set_screen_palette); never null.
    const Palette* palette = &VGA_PALETTE;
    // The glyphs the characters are drawn in (set_screen_font): SCREEN_FONT_BYTES bytes, or
    // null for the code page's own.
    const std::uint8_t* font = nullptr;
    // The code page the characters are in (select_code_page, platform/code_page.h): the
    // hosts that draw Unicode show each code as this page's glyph; never null.
    const CodePage* code_page = &code_page_437();
};

}  // namespace pc
