// The least that a terminal must be sent to turn one picture into the next: the characters of
// the cells that changed (UTF-8), the least cursor movement between them, the least colour
// changes (SGR), and a scroll command (a scroll region, then SU or SD) where rows moved.
//
// It is optimistic wherever a writer could be lucky, so that no writer can do better: the
// cursor and the pen start where the first change needs them, rows scrolled in are blank in
// the colour that suits, and every step takes its cheapest encoding (a cursor move, CR, LF,
// BS, or rewriting unchanged cells; a blank run as spaces, ECH or EL). Changed cells are taken
// in row order.
#pragma once

#include <cstddef>

#include "side_by_side/screen_grid.h"

namespace bench {

struct LowerBound {
    std::size_t characters = 0;
    std::size_t movement = 0;
    std::size_t colours = 0;
    std::size_t scroll = 0;
    bool scrolled = false;
    std::size_t total() const { return characters + movement + colours + scroll; }
};

LowerBound lower_bound(const Grid& before, const Grid& after);

}  // namespace bench
