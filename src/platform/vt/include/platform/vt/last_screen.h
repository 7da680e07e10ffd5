// The PC screen as it stood at the end, for the terminal's normal screen: rows 1 to the last
// row that shows anything, each without its trailing blanks, in colour, each ending with
// SGR 0 and CR LF. So the farewell line or a fatal message stays above the shell's prompt.
// No more than `max_rows` rows (the bottom ones are left out), so that on a terminal of that
// many rows and one more, the prompt's line does not scroll the first row away.
// Allocates nothing: it runs from signal handlers too.
#pragma once

#include <array>
#include <span>

#include "platform/video_memory.h"
#include "platform/vt/glyphs.h"
#include "platform/vt/output_buffer.h"
#include "platform/vt/sgr.h"

namespace pc::vt {

inline constexpr std::size_t MAX_LAST_SCREEN_BYTES = 128 * 1024;

// Which of the last screen's rows are shown, and how much of each: rows 1 to `count`, row r
// (1-based) showing its first widths[r - 1] cells. For a host that writes them its own way.
struct LastScreenRows {
    int count = 0;
    std::array<int, PAGE_ROWS> widths{};
};
LastScreenRows last_screen_rows(std::span<const Cell, PAGE_CELLS> cells, int max_rows = PAGE_ROWS);

// `bright_backgrounds`: the screen's blink switch (attribute bit 7 as a bright background).
void encode_last_screen(std::span<const Cell, PAGE_CELLS> cells, bool bright_backgrounds,
                        const SgrTable& sgr, const GlyphTable& glyphs, OutputBuffer& out,
                        int max_rows = PAGE_ROWS);

}  // namespace pc::vt
