#include "data/packed_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/video_memory.h"
#include "support/screen_dump.h"
#include "support/system_reset.h"

namespace {

using namespace qordox;
using namespace test::screen_readers;

class UnpackScreen : public test::SystemTest {
  protected:
    // Expands `bytes` (copied to a buffer of exactly their size) at the top-left cell.
    void unpack(const std::vector<std::uint8_t>& bytes, int length = -1,
                VideoAddress target = screen_target) {
        // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): a buffer of their size
        const std::vector<std::uint8_t> exact(bytes);
        unpack_screen(exact.data(), target,
                      static_cast<std::uint16_t>(length < 0 ? exact.size() : length));
    }
    std::string blank_row() const { return std::string(80, ' '); }
};

TEST_F(UnpackScreen, NineByteExample) {
    unpack({14, 17, 25, 2, 26, 1, 219, 24, 66});
    EXPECT_EQ(row_text(1, 1, 6), "   ██ ");
    EXPECT_EQ(row_attrs(1, 1, 6), attrs_of(0x1E, 5) + "07");
    EXPECT_EQ(row_text(2, 1, 2), "B ");
    EXPECT_EQ(row_attrs(2, 1, 2), "1E07");
}

TEST_F(UnpackScreen, LengthZeroWritesNothing) {
    const std::string before = test::screen_text();
    unpack({14, 'A', 'B'}, 0);
    EXPECT_EQ(test::screen_text(), before);
    EXPECT_EQ(row_attrs(1, 1, 3), attrs_of(0x07, 3));
}

TEST_F(UnpackScreen, CharactersBeforeAnyColourCodeAreBlackOnBlack) {
    unpack({'H', 'i'});
    EXPECT_EQ(row_text(1, 1, 2), "Hi");
    EXPECT_EQ(row_attrs(1, 1, 2), "0000");
}

struct AttributeCase {
    const char* what;
    std::vector<std::uint8_t> codes;  // followed by one character
    std::uint8_t attr;
};

class UnpackAttribute : public UnpackScreen, public ::testing::WithParamInterface<AttributeCase> {};

TEST_P(UnpackAttribute, GivesTheCharacterItsAttribute) {
    std::vector<std::uint8_t> bytes = GetParam().codes;
    bytes.push_back('x');
    unpack(bytes);
    EXPECT_EQ(row_attrs(1, 1, 1), attrs_of(GetParam().attr, 1)) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Codes, UnpackAttribute,
    ::testing::Values(AttributeCase{"foreground 15", {15}, 0x0F},
                      AttributeCase{"foreground then background", {14, 17}, 0x1E},
                      AttributeCase{"background 23", {23}, 0x70},
                      AttributeCase{"foreground keeps background and blink", {17, 27, 3}, 0x93},
                      AttributeCase{"background keeps foreground and blink", {27, 14, 21}, 0xDE},
                      AttributeCase{"a later background replaces the earlier", {22, 14, 17}, 0x1E},
                      AttributeCase{"blink toggles bit 7", {9, 27}, 0x89},
                      AttributeCase{"blink twice restores the attribute", {9, 18, 27, 27}, 0x29},
                      AttributeCase{"codes 28 to 31 do nothing", {12, 28, 29, 30, 31}, 0x0C}));

TEST_F(UnpackScreen, TwoNewLinesLeaveARowUntouched) {
    unpack({15, 'a', 24, 24, 'c'});
    EXPECT_EQ(row_text(1, 1, 2), "a ");
    EXPECT_EQ(row_text(2), blank_row());
    EXPECT_EQ(row_attrs(2), attrs_of(0x07, 80));
    EXPECT_EQ(row_text(3, 1, 2), "c ");
}

TEST_F(UnpackScreen, NewLineAfterTenCellsContinuesAtColumnOne) {
    unpack({15, 26, 9, '-', 24, '!'});
    EXPECT_EQ(row_text(1, 1, 11), "---------- ");
    EXPECT_EQ(row_text(2, 1, 2), "! ");
}

TEST_F(UnpackScreen, NewLineAfterALongLineGoesOneRowBelowItsStart) {
    // 85 cells spill five into row 2; the new line still starts row 2, over the spill.
    unpack({15, 26, 84, '=', 24, 'Z'});
    EXPECT_EQ(row_text(1), std::string(80, '='));
    EXPECT_EQ(row_text(2, 1, 6), "Z==== ");
    EXPECT_EQ(row_text(3, 1, 1), " ");
}

TEST_F(UnpackScreen, RunOf256BlanksCoversThreeRowsAndSixteenCells) {
    unpack({16, 14, 'a', 25, 255, 'b'});
    EXPECT_EQ(row_text(1), "a" + std::string(79, ' '));
    EXPECT_EQ(row_attrs(3), attrs_of(0x0E, 80));
    EXPECT_EQ(row_text(4, 1, 19), std::string(17, ' ') + "b ");
    EXPECT_EQ(row_attrs(4, 1, 19), attrs_of(0x0E, 18) + "07");
}

std::string shades(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += "▒";
    }
    return out;
}

TEST_F(UnpackScreen, RunOf256CharactersCoversThreeRowsAndSixteenCells) {
    unpack({13, 26, 255, 177});
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(row_text(row), shades(80)) << "row " << row;
        EXPECT_EQ(row_attrs(row), attrs_of(0x0D, 80)) << "row " << row;
    }
    EXPECT_EQ(row_text(4, 1, 17), shades(16) + " ");
    EXPECT_EQ(row_attrs(4, 1, 17), attrs_of(0x0D, 16) + "07");
}

struct TruncatedCase {
    const char* what;
    std::vector<std::uint8_t> bytes;
    int length;
};

class UnpackTruncated : public UnpackScreen, public ::testing::WithParamInterface<TruncatedCase> {};

TEST_P(UnpackTruncated, StopsWithoutReadingPastTheLength) {
    unpack(GetParam().bytes, GetParam().length);
    // Only the A before the cut run code is written.
    EXPECT_EQ(row_text(1, 1, 3), "A  ") << GetParam().what;
    EXPECT_EQ(row_attrs(1, 1, 3), "0E0707") << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cut, UnpackTruncated,
    ::testing::Values(TruncatedCase{"blanks without a count", {14, 'A', 25}, 3},
                      TruncatedCase{"a run without a count", {14, 'A', 26}, 3},
                      TruncatedCase{"a run without its character", {14, 'A', 26, 5}, 4},
                      TruncatedCase{"a count beyond the length", {14, 'A', 25, 5, 'B'}, 3},
                      TruncatedCase{"a character beyond the length", {14, 'A', 26, 5, 'B'}, 4}));

TEST_F(UnpackScreen, CellsPastVideoMemoryAreDropped) {
    // The last row of the segment, then runs and new lines that lead beyond it.
    const VideoAddress last_row{pc::VIDEO_SEGMENT_CELLS - 80};
    unpack({15, 26, 255, '#', 24, 24, 'x', 26, 255, '#'}, -1, last_row);
    EXPECT_EQ(pc::video_cell(pc::VIDEO_SEGMENT_CELLS - 1), (pc::Cell{'#', 0x0F}));
    EXPECT_EQ(row_text(1, 1, 1), " ");
}

}  // namespace
