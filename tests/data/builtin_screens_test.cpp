// The built-in pictures (src/data/content/*.ans) expanded as the menu and the exit sequence
// expand them: the layout they must have. Part of the one test of the built-in content (with
// builtin_content_test.cpp).
#include "data/built_in_screens.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/packed_screen.h"
#include "support/screen_dump.h"
#include "support/system_reset.h"

namespace {

using namespace qordox;
using namespace test::screen_readers;

// The cells each row of an image writes, read from its codes; -1 for a run code cut short.
struct ImageShape {
    std::vector<int> row_cells;
    std::set<int> codes;  // every code below 32 used, run counts and characters excluded
    std::uint8_t last = 0xFF;
};

ImageShape shape_of(const std::uint8_t* data, std::uint16_t length) {
    ImageShape shape;
    int cells = 0;
    for (std::size_t at = 0; at < length;) {
        const std::uint8_t b = data[at];
        if (b < 32) {
            shape.codes.insert(b);
        }
        if (b == PACK_BLANKS || b == PACK_RUN) {
            cells += data[at + 1] + 1;
            at += b == PACK_BLANKS ? 2 : 3;
            continue;
        }
        if (b == PACK_NEW_LINE) {
            shape.row_cells.push_back(cells);
            cells = 0;
        }
        cells += b >= PACK_FIRST_CHAR ? 1 : 0;
        ++at;
    }
    shape.last = data[length - 1];
    return shape;
}

class BuiltInScreens : public test::SystemTest {};

TEST_F(BuiltInScreens, BothAre25LinesEndedBy24AndALastZero) {
    const std::pair<PackedScreen, std::uint16_t> images[] = {{menu_screen(), menu_screen_length()},
                                                             {exit_screen(), exit_screen_length()}};
    for (const auto& [data, length] : images) {
        const ImageShape shape = shape_of(data, length);
        EXPECT_EQ(shape.row_cells.size(), 25u);
        EXPECT_EQ(shape.last, 0);
        for (int cells : shape.row_cells) {
            EXPECT_LE(cells, 80);
        }
        for (int code = 27; code <= 31; ++code) {
            EXPECT_EQ(shape.codes.count(code), 0u) << "code " << code;
        }
    }
}

class MenuScreen : public BuiltInScreens {
  protected:
    void SetUp() override {
        BuiltInScreens::SetUp();
        unpack_screen(menu_screen(), screen_target, menu_screen_length());
    }
};

std::string blanks(int count) {
    return std::string(count, ' ');
}

TEST_F(MenuScreen, TitleQuestionAndEscLineStandWhereTheLayoutPutsThem) {
    EXPECT_EQ(row_text(12, 27, 55), "D O C S   D E P A R T M E N T");
    EXPECT_EQ(row_attrs(12, 27, 55), attrs_of(0x0C, 29));
    EXPECT_EQ(row_text(14, 12, 69), "Do you want to read the documentation with our own viewer,");
    EXPECT_EQ(row_attrs(14, 12, 69), attrs_of(0x0F, 58));
    EXPECT_EQ(row_text(15, 13, 67), "or create an ASCII file of the DoX in your current dir?");
    EXPECT_EQ(row_attrs(15, 13, 67), attrs_of(0x0F, 55));
    EXPECT_EQ(row_text(20, 25, 55), "─═ Press ESC to exit QOR-DoX ═─");
    EXPECT_EQ(row_attrs(20, 25, 55), attrs_of(0x09, 2) + attrs_of(0x0F, 27) + attrs_of(0x09, 2));
}

TEST_F(MenuScreen, ItemsHaveBlackOrnamentsAndTheirLabelColours) {
    EXPECT_EQ(row_text(17, 27, 54), "░▒▓  Use our own viewer  ▓▒░");
    EXPECT_EQ(row_attrs(17, 27, 29), attrs_of(0x00, 3));
    EXPECT_EQ(row_attrs(17, 32, 49), attrs_of(0x0F, 18));
    EXPECT_EQ(row_attrs(17, 52, 54), attrs_of(0x00, 3));
    EXPECT_EQ(row_text(18, 27, 54), "░▒▓   Create ASCII DoX   ▓▒░");
    EXPECT_EQ(row_attrs(18, 27, 29), attrs_of(0x00, 3));
    EXPECT_EQ(row_attrs(18, 33, 48), attrs_of(0x0C, 16));
    EXPECT_EQ(row_attrs(18, 52, 54), attrs_of(0x00, 3));
    for (int row : {17, 18}) {  // the label areas' blanks are on black
        for (int col = 30; col <= 51; ++col) {
            EXPECT_EQ(attr_at(col, row) & 0xF0, 0) << col << "," << row;
        }
    }
}

TEST_F(MenuScreen, TheLogoFillsRows6To10InItsColours) {
    const std::set<int> logo_colours{4, 12, 15, 7, 9, 1, 8};
    std::set<int> used;
    for (int row = 6; row <= 10; ++row) {
        for (int col = 1; col <= 80; ++col) {
            if (char_at(col, row) != ' ') {
                used.insert(attr_at(col, row) & 0x0F);
            }
            if (attr_at(col, row) & 0xF0) {
                used.insert((attr_at(col, row) >> 4) & 0x07);
            }
        }
    }
    EXPECT_EQ(used, logo_colours);
}

TEST_F(MenuScreen, EveryOtherCellIsABlankOnBlack) {
    const std::set<int> drawn_rows{6, 7, 8, 9, 10, 12, 14, 15, 17, 18, 20};
    for (int row = 1; row <= 25; ++row) {
        if (drawn_rows.count(row) == 0) {
            EXPECT_EQ(row_text(row), blanks(80)) << "row " << row;
        }
        for (int col = 1; col <= 80; ++col) {
            if (char_at(col, row) == ' ') {
                EXPECT_EQ(attr_at(col, row) & 0xF0, 0) << col << "," << row;
            }
        }
    }
    EXPECT_EQ(row_text(12, 1, 26), blanks(26));
    EXPECT_EQ(row_text(12, 56, 80), blanks(25));
    EXPECT_EQ(row_text(20, 1, 24), blanks(24));
    EXPECT_EQ(row_text(20, 56, 80), blanks(25));
}

class ExitScreen : public BuiltInScreens {
  protected:
    void SetUp() override {
        BuiltInScreens::SetUp();
        unpack_screen(exit_screen(), screen_target, exit_screen_length());
    }
};

TEST_F(ExitScreen, NameInYellowBetweenOrnamentsOnRow10) {
    const std::string row = row_text(10);
    const std::size_t at = row.find(" Moonwater Software Works ");
    ASSERT_NE(at, std::string::npos) << row;
    EXPECT_NE(row.find("───═══ Moonwater Software Works ═══───"), std::string::npos) << row;
    EXPECT_EQ(row_attrs(10, 28, 51), attrs_of(0x0E, 24));
}

TEST_F(ExitScreen, BoardsAreFramedAtColumns9And71InBlueShades) {
    for (int row = 12; row <= 20; ++row) {
        for (int col : {9, 71}) {
            const std::uint8_t ch = char_at(col, row);
            EXPECT_TRUE(ch == 176 || ch == 177 || ch == 178) << col << "," << row;
            EXPECT_TRUE(attr_at(col, row) == 0x01 || attr_at(col, row) == 0x09)
                << col << "," << row;
        }
    }
    EXPECT_EQ(row_text(12, 9, 71),
              "▓  Lantern Quay [World HQ] ─────── Brass Owl Annex [Euro HQ]  ▓");
}

TEST_F(ExitScreen, AnEntryIsANameInGreysAndWhiteAndItsRoleInLightCyan) {
    // "Lantern Quay [World HQ]" from column 12.
    EXPECT_EQ(row_attrs(12, 12, 34),
              "08"
              "07" +
                  attrs_of(0x0F, 11) + attrs_of(0x0B, 10));
}

TEST_F(ExitScreen, TagsStandRightOfTheLogoAndRows23To25AreUntouched) {
    EXPECT_EQ(row_text(4, 63, 73), "art quillon");
    EXPECT_EQ(row_text(5, 63, 75), "of  saltmarsh");
    for (int row = 23; row <= 25; ++row) {
        EXPECT_EQ(row_text(row), blanks(80)) << "row " << row;
        EXPECT_EQ(row_attrs(row), attrs_of(0x07, 80)) << "row " << row;
    }
}

}  // namespace
