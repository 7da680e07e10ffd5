// The least that a terminal must be sent to turn one picture into the next: the characters of
// the cells that changed (UTF-8), the least cursor movement between them, the least colour
// changes (SGR), and a scroll command (a scroll region, then SU or SD) where rows moved.
//
// The bound is that of an ideal writer taking the frames one after another: the pen, the
// cursor and the scroll region it leaves are where the next frame starts (any writer's are),
// and for each frame it takes the cheapest of every likely scroll and every row to begin at,
// with every step in its cheapest encoding (a cursor move, CR, LF, BS, or rewriting unchanged
// cells; a blank run as spaces, ECH or EL). It is optimistic where a writer could be lucky:
// at the first frame the cursor and the pen are where the first change needs them, and rows
// scrolled in are blank in whichever colour suits when the pen is still free.
#pragma once

#include <cstddef>

#include "side_by_side/screen_grid.h"

namespace bench {

// A scroll region as the terminal has it; none when top is 0.
struct ScrollRegion {
    int top = 0;
    int bottom = 0;
    friend bool operator==(const ScrollRegion&, const ScrollRegion&) = default;
};

// What the terminal has been left with, as far as the next frame's cost goes.
struct WriterState {
    bool pen_free = true;  // the pen, and the cursor, are wherever suits
    Look pen;
    bool cursor_free = true;
    int cursor_col = 1;
    int cursor_row = 1;
    ScrollRegion region;
};

struct LowerBound {
    std::size_t characters = 0;
    std::size_t movement = 0;
    std::size_t colours = 0;
    std::size_t scroll = 0;
    bool scrolled = false;
    WriterState after;  // where the next frame starts
    std::size_t total() const { return characters + movement + colours + scroll; }
};

LowerBound lower_bound(const Grid& before, const Grid& after, const WriterState& start = {});

}  // namespace bench
