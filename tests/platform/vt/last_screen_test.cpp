#include "platform/vt/last_screen.h"

#include <gtest/gtest.h>

#include "e2e/virtual_terminal.h"
#include "platform/vt/replay.h"

namespace test::terminal {
namespace {

using namespace pc::vt;

std::string encode(const Grid& grid, int max_rows = pc::PAGE_ROWS, bool bright = false) {
    OutputBuffer out(MAX_LAST_SCREEN_BYTES);
    encode_last_screen(std::span<const pc::Cell, pc::PAGE_CELLS>(grid.cells), bright,
                       SgrTable(ColourMode::indexed256), GlyphTable(Charset::utf8), out, max_rows);
    return std::string(out.view());
}

TEST(LastScreen, PrintsTheRowsUpToTheLastOneThatShowsAnything) {
    Grid grid;
    grid.put(1, 1, "Thank you for reading", 0x1E);
    grid.put(5, 3, std::string(4, ' '), 0x40);  // a red bar of blanks shows too
    e2e::VirtualTerminal terminal;
    terminal.write(encode(grid));
    EXPECT_EQ(terminal.row_text(1, 1, 21), "Thank you for reading");
    EXPECT_EQ(terminal.row_attrs(1, 1, 21), expected_attrs(grid, 1, 21));
    EXPECT_EQ(terminal.row_attrs(3, 5, 8), "40404040");
    EXPECT_EQ(terminal.cursor().row, 4);  // the prompt comes right below
    EXPECT_EQ(terminal.cursor().col, 1);
}

// A fatal message on a screen cleared in grey: on a terminal of 25 rows, 24 of them leave the
// prompt its line and the message its place at the top.
TEST(LastScreen, LeavesOutTheBottomRowsThatWouldScrollTheTopAway) {
    Grid grid;
    for (int row = 1; row <= pc::PAGE_ROWS; ++row) {
        grid.put(1, row, std::string(pc::PAGE_COLS, ' '), 0x70);
    }
    grid.put(1, 1, "ERROR: Not enuff memory!", 0x70);
    e2e::VirtualTerminal terminal;
    terminal.write(encode(grid, pc::PAGE_ROWS - 1) + "$ ");
    EXPECT_EQ(terminal.row_text(1, 1, 24), "ERROR: Not enuff memory!");
    EXPECT_EQ(terminal.row_attrs(24, 1, 1), "70");
    EXPECT_EQ(terminal.row_text(25, 1, 2), "$ ");
    EXPECT_TRUE(terminal.scrollback().empty());
}

TEST(LastScreen, BlankScreenPrintsNothing) {
    EXPECT_EQ(encode(Grid{}), "");
}

// Ended while a screen of bright backgrounds was shown: so the rows are left on the terminal.
TEST(LastScreen, KeepsTheBrightBackgroundsOfTheScreen) {
    Grid grid;
    grid.put(1, 1, "iCE", 0x9E);
    e2e::VirtualTerminal terminal;
    terminal.write(encode(grid, pc::PAGE_ROWS, true));
    EXPECT_EQ(terminal.row_attrs(1, 1, 3, true), "9E9E9E");
    EXPECT_EQ(terminal.row_blink(1, 1, 3), "...");
    terminal.write(encode(grid));
    EXPECT_EQ(terminal.row_blink(2, 1, 3), "***");  // the same row with blink, below
}

}  // namespace
}  // namespace test::terminal
