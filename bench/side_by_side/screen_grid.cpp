/*
 * Turns the emulated terminal's screen into a grid of cells and compares grids by what a viewer
 * would see. same_picture goes cell by cell through same_look, which in turn relies on
 * same_colour.
 */
#include "side_by_side/screen_grid.h"

namespace bench {

// The kinds must match first: an indexed colour never equals an RGB one, even if both would show
// the same shade.
bool same_colour(const test::e2e::Colour& a, const test::e2e::Colour& b) {
    if (a.kind != b.kind) {
        return false;
    }
    switch (a.kind) {
        case test::e2e::Colour::Kind::default_colour:
            return true;
        case test::e2e::Colour::Kind::indexed:
            return a.index == b.index;
        case test::e2e::Colour::Kind::rgb:
            break;
    }
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

bool same_look(const Look& a, const Look& b) {
    // Two blanks show only their background, so differing text colours do not matter.
    if (a.blank() && b.blank()) {
        return same_colour(a.seen_bg(), b.seen_bg());
    }
    return a.ch == b.ch && same_colour(a.fg, b.fg) && same_colour(a.bg, b.bg) &&
           a.blink == b.blink && a.bold == b.bold && a.reverse == b.reverse;
}

Grid capture(const test::e2e::VirtualTerminal& terminal) {
    Grid grid;
    grid.cols = terminal.cols();
    grid.rows = terminal.rows();
    grid.cells.reserve(static_cast<std::size_t>(grid.cols * grid.rows));
    // Columns and rows count from 1 and cells are stored row by row: at 80 columns, column 3 of
    // row 2 is cells[82].
    for (int row = 1; row <= grid.rows; ++row) {
        for (int col = 1; col <= grid.cols; ++col) {
            const test::e2e::TerminalCell cell = terminal.cell(col, row);
            grid.cells.push_back(
                Look{cell.ch, cell.fg, cell.bg, cell.blink, cell.bold, cell.reverse});
        }
    }
    const test::e2e::CursorState cursor = terminal.cursor();
    grid.cursor_col = cursor.col;
    grid.cursor_row = cursor.row;
    grid.cursor_visible = cursor.visible;
    return grid;
}

bool same_picture(const Grid& a, const Grid& b) {
    // 80x25 and 25x80 both hold 2000 cells, so the sizes are compared, not the counts. The cursor
    // is left out of the comparison.
    if (a.cols != b.cols || a.rows != b.rows) {
        return false;
    }
    for (std::size_t i = 0; i < a.cells.size(); ++i) {
        if (!same_look(a.cells[i], b.cells[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace bench
