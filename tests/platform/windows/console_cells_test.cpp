// A PC cell on the Win32 console: its glyph in UTF-16, its attribute as it is, and bit 7 as a
// bright background or as blink drawn by the host.
#include "platform/windows/console_cells.h"

#include <gtest/gtest.h>

namespace {

using pc::Cell;
using pc::windows::console_cell;
using pc::windows::ConsoleCell;

struct CellCase {
    const char* name;
    Cell cell;
    bool bright_backgrounds;
    bool blink_shown;
    ConsoleCell expected;
};

TEST(ConsoleCells, CellsKeepTheirGlyphAndColours) {
    const CellCase cases[] = {
        {"a letter, yellow on blue", {'A', 0x1E}, false, true, {u'A', 0x1E}},
        {"code 0 is a blank", {0x00, 0x07}, false, true, {u' ', 0x07}},
        {"a control code is its picture", {0x01, 0x07}, false, true, {u'\u263a', 0x07}},
        {"a shade", {0xB1, 0x4F}, false, true, {u'\u2592', 0x4F}},
        {"blink, shown", {'B', 0x9E}, false, true, {u'B', 0x1E}},
        {"blink, hidden", {'B', 0x9E}, false, false, {u' ', 0x1E}},
        {"bright background", {'I', 0x9E}, true, true, {u'I', 0x9E}},
        {"bright background does not blink", {'I', 0xCF}, true, false, {u'I', 0xCF}},
        {"no bit 7: blink phase does not matter", {'n', 0x70}, false, false, {u'n', 0x70}},
    };
    for (const CellCase& c : cases) {
        EXPECT_EQ(console_cell(c.cell, c.bright_backgrounds, c.blink_shown), c.expected) << c.name;
    }
}

}  // namespace
