// What a terminal shows, as a grid of cell looks and the cursor, taken from a VirtualTerminal.
#pragma once

#include <vector>

#include "e2e/virtual_terminal.h"

namespace bench {

struct Look {
    char32_t ch = U' ';
    test::e2e::Colour fg, bg;
    bool blink = false;
    bool bold = false;
    bool reverse = false;
    bool blank() const { return ch == U' '; }
    // The background as seen: the foreground colour when the cell is reversed.
    const test::e2e::Colour& seen_bg() const { return reverse ? fg : bg; }
};

bool same_colour(const test::e2e::Colour& a, const test::e2e::Colour& b);
// The same to the eye: blanks are alike when their backgrounds are.
bool same_look(const Look& a, const Look& b);

struct Grid {
    int cols = 0;
    int rows = 0;
    std::vector<Look> cells;  // row after row
    int cursor_col = 1;
    int cursor_row = 1;
    bool cursor_visible = true;

    const Look& at(int col, int row) const { return cells[(row - 1) * cols + (col - 1)]; }
    Look& at(int col, int row) { return cells[(row - 1) * cols + (col - 1)]; }
};

Grid capture(const test::e2e::VirtualTerminal& terminal);
// Every cell looks the same (the cursor is not compared).
bool same_picture(const Grid& a, const Grid& b);

}  // namespace bench
