/*
 * Exercises the emulated text console against the screen dump helpers: attributes, cursor, window
 * clearing, block moves and output, then the video memory beneath it. The console tests run on a
 * fixture derived from the system test base and ask its scripted machine for bells, sleeps and
 * redirected output. The two video memory tests have no fixture, so they reset that memory
 * themselves.
 */
#include "platform/console.h"

#include <gtest/gtest.h>

#include "platform/keyboard.h"
#include "platform/video_memory.h"
#include "support/screen_dump.h"
#include "support/system_reset.h"

namespace {

using namespace test::screen_readers;

class ConsoleTest : public test::SystemTest {};

TEST_F(ConsoleTest, TextColourAndBackgroundKeepTheOtherBits) {
    // 0x9E is blink, background 1 and text colour 14. Background 2 replaces only bits 4 to 6,
    // giving 0xAE.
    pc::set_text_attribute(0x9E);
    pc::set_text_background(2);
    EXPECT_EQ(pc::text_attribute(), 0xAE);
    // Blink travels with the text colour argument: 7 clears bit 7 and leaves 0x27, while 128 + 4
    // sets it again for 0xA4. Background 2 survives both.
    pc::set_text_color(7);
    EXPECT_EQ(pc::text_attribute(), 0x27);
    pc::set_text_color(128 + 4);
    EXPECT_EQ(pc::text_attribute(), 0xA4);
}

TEST_F(ConsoleTest, ClearFillsTheWindowInTheTextAttributeAndHomesTheCursor) {
    pc::set_text_attribute(0x1F);
    pc::goto_xy(10, 10);
    pc::clear_window();
    EXPECT_EQ(row_attrs(1), attrs_of(0x1F, 80));
    EXPECT_EQ(row_attrs(25), attrs_of(0x1F, 80));
    EXPECT_EQ(pc::cursor_col(), 1);
    EXPECT_EQ(pc::cursor_row(), 1);
}

TEST_F(ConsoleTest, CursorPositionOutsideTheWindowIsIgnored) {
    pc::goto_xy(5, 6);
    // Each of these three calls has one bad coordinate, and the whole call is dropped: nothing is
    // clamped, and the valid half is not applied either.
    pc::goto_xy(81, 1);
    pc::goto_xy(1, 26);
    pc::goto_xy(0, 3);
    EXPECT_EQ(pc::cursor_col(), 5);
    EXPECT_EQ(pc::cursor_row(), 6);
}

TEST_F(ConsoleTest, FormattedPrintWritesAtTheCursorInTheTextAttribute) {
    pc::goto_xy(77, 2);
    pc::set_text_attribute(0x70);
    // The number is rounded and padded to " 11", filling columns 77 to 79 and leaving the cursor
    // on 80.
    pc::console_print("%3.0f", 11.48);
    EXPECT_EQ(row_text(2, 76, 80), "  11 ");
    EXPECT_EQ(row_attrs(2, 77, 79), attrs_of(0x70, 3));
    EXPECT_EQ(pc::cursor_col(), 80);
}

TEST_F(ConsoleTest, BlockMoveCopiesAsThroughATemporaryAndLogsFullWidthMoves) {
    // Every row gets its own letter and attribute, so a misplaced row shows: row 5 is 'f', row 24
    // 'y' and row 25 'z'.
    for (int row = 1; row <= 25; ++row) {
        for (int col = 1; col <= 80; ++col) {
            pc::video_put((row - 1) * 80 + col - 1,
                          pc::Cell{static_cast<std::uint8_t>('a' + row % 26),
                                   static_cast<std::uint8_t>(row)});
        }
    }
    // Empties the log first, so that only the moves below are counted.
    pc::take_row_moves();
    pc::move_text(1, 5, 80, 25, 1, 4);  // up by one over rows 4..25
    EXPECT_EQ(row_text(4), std::string(80, 'f'));
    EXPECT_EQ(row_text(24), std::string(80, 'z'));
    EXPECT_EQ(row_text(25), std::string(80, 'z'));
    EXPECT_EQ(row_attrs(24), attrs_of(25, 80));

    // Source and destination overlap with the destination lower. A plain top-down copy would smear
    // the 'f' of row 4 over row 6, which must get the 'g' of row 5.
    pc::move_text(1, 4, 80, 24, 1, 5);  // and back down
    EXPECT_EQ(row_text(6), std::string(80, 'g'));
    EXPECT_EQ(row_text(5), std::string(80, 'f'));

    pc::move_text(3, 1, 10, 1, 5, 1);  // not full width: not logged
    const pc::RowMoveLog log = pc::take_row_moves();
    ASSERT_EQ(log.count, 2);
    EXPECT_EQ(log.moves[0].first_row, 5);
    EXPECT_EQ(log.moves[0].last_row, 25);
    EXPECT_EQ(log.moves[0].dest_row, 4);
    EXPECT_EQ(log.moves[1].dest_row, 5);
    // Taking the log also clears it.
    EXPECT_EQ(pc::take_row_moves().count, 0);
}

TEST_F(ConsoleTest, StandardOutputLandsAtTheCursorKeepingAttributes) {
    // The first cell gets an attribute unlike the default 0x07, which shows that the output
    // replaces characters only.
    pc::video_put(0, pc::Cell{' ', 0x1E});
    pc::std_print("Mouse Autodetection - Please wait...");
    EXPECT_EQ(row_text(1, 1, 36), "Mouse Autodetection - Please wait...");
    EXPECT_EQ(test::attr_at(1, 1), 0x1E);
    EXPECT_EQ(test::attr_at(2, 1), 0x07);
    EXPECT_EQ(pc::cursor_col(), 37);
}

TEST_F(ConsoleTest, StandardOutputGoesToTheRealStdoutWhenRedirected) {
    machine().set_stdout_is_console(false);
    pc::std_print("x=%d", 5);
    EXPECT_EQ(machine().stdout_text(), "x=5");
    EXPECT_EQ(row_text(1, 1, 3), "   ");
}

TEST_F(ConsoleTest, BellGoesThroughTheHost) {
    pc::put_console_char(7);
    pc::put_console_char('x');
    EXPECT_EQ(machine().bells(), 1);
    EXPECT_EQ(row_text(1, 1, 1), " ");
}

TEST_F(ConsoleTest, DelayAdvancesTheVirtualClockAndDeliversKeysTypedMeanwhile) {
    // The key is queued before the delay because the host delivers it while sleeping.
    machine().type_during_sleep("k");
    pc::delay_ms(1500);
    EXPECT_EQ(machine().now_ms(), 1500u);
    EXPECT_TRUE(pc::key_waiting());
}

TEST(VideoMemoryTest, OutsideTheSegmentWritesAreDroppedAndReadsAreBlank) {
    pc::video_reset();
    pc::video_put(-1, pc::Cell{'x', 1});
    pc::video_put(pc::VIDEO_SEGMENT_CELLS, pc::Cell{'x', 1});
    EXPECT_EQ(pc::video_cell(-1), pc::BLANK_CELL);
    EXPECT_EQ(pc::video_cell(pc::VIDEO_SEGMENT_CELLS + 5), pc::BLANK_CELL);
    // The last cell inside the segment is still writable, which pins the upper bound exactly.
    pc::video_put(pc::VIDEO_SEGMENT_CELLS - 1, pc::Cell{'y', 2});
    EXPECT_EQ(pc::video_cell(pc::VIDEO_SEGMENT_CELLS - 1), (pc::Cell{'y', 2}));
}

// Blink at power-on; turning bright backgrounds on or off is a change of what the page shows,
// setting the state it already has is none.
TEST(VideoMemoryTest, TheBlinkSwitchStartsOnBlinkAndChangesThePageOnlyWhenFlipped) {
    // Switched on before the reset, so that the next check proves the reset turns it off.
    pc::set_bright_backgrounds(true);
    pc::video_reset();
    EXPECT_FALSE(pc::bright_backgrounds());
    const std::uint64_t at_start = pc::visible_page_generation();
    pc::set_bright_backgrounds(false);
    EXPECT_EQ(pc::visible_page_generation(), at_start);
    pc::set_bright_backgrounds(true);
    EXPECT_TRUE(pc::bright_backgrounds());
    EXPECT_GT(pc::visible_page_generation(), at_start);
    const std::uint64_t bright = pc::visible_page_generation();
    pc::set_bright_backgrounds(true);
    EXPECT_EQ(pc::visible_page_generation(), bright);
    pc::video_reset();
    EXPECT_FALSE(pc::bright_backgrounds());
}

}  // namespace
