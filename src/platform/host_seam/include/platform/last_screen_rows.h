// The PC screen as it stood at the end, for what the user's own screen shows after the program
// (the terminal's normal screen, the Windows console's buffer): rows 1 to the last row that
// shows anything, each without its trailing blanks, so that the farewell line or a fatal
// message stays above the shell's prompt. Allocates nothing: it runs from signal handlers too.
#pragma once

#include <array>
#include <span>

#include "platform/video_memory.h"

namespace pc {

// Which of the last screen's rows are shown, and how much of each: rows 1 to `count`, row r
// (1-based) showing its first widths[r - 1] cells. No more than `max_rows` rows (the bottom
// ones are left out), so that on a terminal of that many rows and one more, the prompt's line
// does not scroll the first row away.
struct LastScreenRows {
    int count = 0;
    std::array<int, PAGE_ROWS> widths{};
};
LastScreenRows last_screen_rows(std::span<const Cell, PAGE_CELLS> cells, int max_rows = PAGE_ROWS);

}  // namespace pc
