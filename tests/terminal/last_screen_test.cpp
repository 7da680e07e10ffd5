#include "platform/terminal/last_screen.h"

#include <gtest/gtest.h>

#include "e2e/virtual_terminal.h"
#include "terminal/replay.h"

namespace terminal_test {
namespace {

using namespace pc::terminal;

std::string encode(const Grid& grid) {
    OutputBuffer out(MAX_LAST_SCREEN_BYTES);
    encode_last_screen(std::span<const pc::Cell, pc::PAGE_CELLS>(grid.cells),
                       SgrTable(ColorMode::indexed256), GlyphTable(Charset::utf8), out);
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

TEST(LastScreen, BlankScreenPrintsNothing) {
    EXPECT_EQ(encode(Grid{}), "");
}

}  // namespace
}  // namespace terminal_test
