/*
 * Exercises the cell arithmetic, colour packing, recolouring and backup of an 80 by 25 text
 * screen. Columns and rows count from 1 and map to one running index, so a run that passes column
 * 80 carries on in the next row. The cases put known characters and attributes in the grid, call
 * one operation, and read rows back as text and as two hex digits per attribute.
 */
#include "screen/text_screen.h"

#include <gtest/gtest.h>

#include "support/screen_dump.h"
#include "support/system_reset.h"

namespace qordox {
namespace {

using namespace test::screen_readers;

class TextScreenTest : public test::SystemTest {};

TEST(CellIndexTest, LinearAddressingWithoutClipping) {
    EXPECT_EQ(cell_index(1, 1), 0);
    EXPECT_EQ(cell_index(80, 25), 1999);
    EXPECT_EQ(cell_index(0, 5), cell_index(80, 4));
    EXPECT_EQ(cell_index(81, 5), cell_index(1, 6));
    // The index is (row - 1) * 80 + (col - 1) with no range check, so row 0 gives -80, and column
    // 0 of row 5 gives 319, the last cell of row 4.
    EXPECT_EQ(cell_index(1, 0), -80);
}

TEST(MakeAttrTest, SixteenBitArithmetic) {
    struct Case {
        std::int16_t fg, bg, attr;
    };
    for (const Case c : {Case{15, 1, 31}, Case{0, 7, 112}, Case{128, 0, 128}, Case{0, 8, 128},
                         Case{14, 1, 0x1E}}) {
        EXPECT_EQ(make_attr(c.fg, c.bg), c.attr) << c.fg << "," << c.bg;
    }
}

TEST_F(TextScreenTest, RecolorCellsFollowsTheLinearGridAndKeepsCharacters) {
    grid_put(cell_index(79, 3), 'x', 0x07);
    // Three cells from column 79 cover columns 79 and 80 of row 3 and column 1 of row 4; the
    // neighbours on both sides keep 07.
    recolor_cells(79, 3, 14, 1, 3);
    EXPECT_EQ(row_attrs(3, 78, 80), "071E1E");
    EXPECT_EQ(row_attrs(4, 1, 2), "1E07");
    EXPECT_EQ(row_text(3, 79, 79), "x");
}

TEST_F(TextScreenTest, RecolorCellsWithNoCountChangesNothing) {
    const std::string before = row_attrs(5);
    recolor_cells(10, 5, 15, 1, 0);
    recolor_cells(10, 5, 15, 1, -4);
    EXPECT_EQ(row_attrs(5), before);
}

TEST_F(TextScreenTest, RestoreScreenBringsBackEveryCellOfTheBackup) {
    for (int i = 0; i < 2000; ++i) {
        // 251 and 256 share no factor, so no two of the 2000 cells hold the same pair, and a cell
        // restored to the wrong place would show.
        grid_put(i, static_cast<std::uint8_t>(i % 251), static_cast<std::uint8_t>(i % 256));
    }
    const std::string text = test::screen_text();
    std::string attrs;
    for (int row = 1; row <= 25; ++row) {
        attrs += row_attrs(row);
    }
    backup_screen();
    for (int i = 0; i < 2000; ++i) {
        grid_put(i, '#', 0x4F);
    }
    // Confirms the backup cells were really overwritten, so that the restore has something to
    // undo.
    EXPECT_EQ(row_attrs(1, 1, 2), attrs_of(0x4F, 2));
    restore_screen();
    EXPECT_EQ(test::screen_text(), text);
    std::string restored;
    for (int row = 1; row <= 25; ++row) {
        restored += row_attrs(row);
    }
    EXPECT_EQ(restored, attrs);
}

}  // namespace
}  // namespace qordox
