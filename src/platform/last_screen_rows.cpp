#include "platform/last_screen_rows.h"

#include <algorithm>

namespace pc {
namespace {

// A blank on black shows nothing, whatever its foreground.
bool shows_nothing(const Cell& cell) {
    return (cell.ch == 0 || cell.ch == ' ' || cell.ch == 255) && (cell.attr & 0x70) == 0;
}

// Columns of `row` (1-based) up to its last cell that shows something; 0 for a blank row.
int visible_width(std::span<const Cell, PAGE_CELLS> cells, int row) {
    for (int col = PAGE_COLS; col >= 1; --col) {
        if (!shows_nothing(cells[(row - 1) * PAGE_COLS + col - 1])) {
            return col;
        }
    }
    return 0;
}

}  // namespace

LastScreenRows last_screen_rows(std::span<const Cell, PAGE_CELLS> cells, int max_rows) {
    LastScreenRows rows;
    for (int row = std::min(PAGE_ROWS, std::max(1, max_rows)); row >= 1 && rows.count == 0; --row) {
        if (visible_width(cells, row) > 0) {
            rows.count = row;
        }
    }
    for (int row = 1; row <= rows.count; ++row) {
        rows.widths[static_cast<std::size_t>(row - 1)] = visible_width(cells, row);
    }
    return rows;
}

}  // namespace pc
