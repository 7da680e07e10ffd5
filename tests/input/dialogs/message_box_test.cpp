/*
 * Shows message_box and checks where it lands, what it leaves on the screen and which key bytes it
 * uses up. The last argument selects how the box closes: a value such as 1500 is slept through and
 * needs no key, while 0 waits for one. Where the screen matters, a pattern is drawn first, so that
 * the cells around or after the box can be compared with it.
 */
#include "input/message_box.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/keyboard.h"
#include "platform/scan_codes.h"
#include "screen/save_slots.h"
#include "screen/text_screen.h"
#include "support/screen_dump.h"
#include "support/system_reset.h"

namespace qordox {
namespace {

using namespace test::screen_readers;

class MessageBox : public test::SystemTest {
  protected:
    // A screen whose every cell differs from its neighbours, so that a restore shows.
    void fill_pattern() {
        // Letters repeat after 26 cells and attributes after 97. Neither divides the row length of
        // 80, so a cell also differs from the ones above and below it.
        for (int i = 0; i < 2000; ++i) {
            grid_put(i, static_cast<std::uint8_t>('a' + i % 26), static_cast<std::uint8_t>(i % 97));
        }
    }
};

struct Placement {
    int length;
    std::int16_t col;
    int first_col;  // where the text lands
};

TEST_F(MessageBox, PlacesTheTextAndItsFrameEdges) {
    // Column 0 centres the text: (80 - 18) / 2 = 31, and for length 21 it is 59 / 2, rounded down
    // to 29, the same as for 22. Lengths 77 and 78 both start at 2. A given column 10 is where the
    // text itself begins, while 1 puts five characters at 38.
    const Placement cases[] = {
        {18, 0, 31}, {22, 0, 29}, {21, 0, 29}, {77, 0, 2}, {78, 0, 2}, {5, 10, 10}, {5, 1, 38},
    };
    for (const Placement& c : cases) {
        SCOPED_TRACE("length " + std::to_string(c.length) + ", col " + std::to_string(c.col));
        test::reset_system_state();
        // The previous case's box was still up when its run stopped, so the pattern is filled in
        // anew.
        fill_pattern();
        const std::string text = repeat("M", c.length);
        // With wait 0 and no key scripted, the run stops while the box is up.
        const auto result =
            pc::scripted::run([&] { message_box(text.c_str(), c.col, 12, 0, 7, 0); });
        ASSERT_TRUE(result.script_exhausted);
        const int last_col = c.first_col + c.length - 1;
        EXPECT_EQ(row_text(12, c.first_col, last_col), text);
        EXPECT_EQ(row_attrs(12, c.first_col, last_col), attrs_of(0x70, c.length));
        EXPECT_EQ(row_text(11, c.first_col, last_col), repeat("▀", c.length));
        EXPECT_EQ(row_attrs(11, c.first_col, last_col), attrs_of(0x7F, c.length));
        EXPECT_EQ(row_text(13, c.first_col, last_col), repeat("▄", c.length));
        EXPECT_EQ(row_attrs(13, c.first_col, last_col), attrs_of(0x78, c.length));
        // The side columns of the frame are never drawn.
        if (c.first_col > 1) {
            EXPECT_EQ(test::attr_at(c.first_col - 1, 12), (cell_index(c.first_col - 1, 12) % 97));
        }
        if (last_col < 80) {
            EXPECT_EQ(test::attr_at(last_col + 1, 12), (cell_index(last_col + 1, 12) % 97));
        }
        EXPECT_EQ(machine().bells(), 1);
    }
}

TEST_F(MessageBox, TimedWaitPutsBackTheScreenAndFreesTheSlot) {
    fill_pattern();
    const std::string before = whole_screen();
    const auto result =
        pc::scripted::run([] { message_box("  End of Search!  ", 0, 12, 0, 7, 1500); });
    ASSERT_TRUE(result.returned);
    EXPECT_EQ(whole_screen(), before);
    // One sleep and no scripted key: the box returned on time alone.
    EXPECT_EQ(machine().sleeps(), std::vector<unsigned>{1500});
    EXPECT_EQ(machine().bells(), 1);
    for (const SaveSlot& slot : save_slots) {
        EXPECT_EQ(slot.in_use, 0);
    }
}

TEST_F(MessageBox, AKeyTypedDuringTheTimedWaitIsReadAfterwards) {
    machine().type_during_sleep("k");
    std::uint8_t next = 0;
    bool waiting_after_box = false;
    const auto result = pc::scripted::run([&] {
        message_box("  Printer not ready!  ", 0, 12, 0, 7, 1500);
        // Asked before the read, which takes the key away.
        waiting_after_box = pc::key_waiting();
        next = pc::read_key_byte();
    });
    ASSERT_TRUE(result.returned);
    EXPECT_TRUE(waiting_after_box);
    EXPECT_EQ(next, 'k');
    EXPECT_EQ(machine().sleeps(), std::vector<unsigned>{1500});
}

TEST_F(MessageBox, UntimedBoxClosesOnTheFirstKeyByteOfAnExtendedKey) {
    fill_pattern();
    const std::string before = whole_screen();
    // Up is two bytes, 0 and 72, and the box closes on the 0.
    machine().extended(pc::scan::UP);
    std::uint8_t next = 0;
    const auto result = pc::scripted::run([&] {
        message_box("  Wait for a key  ", 0, 12, 0, 7, 0);
        next = pc::read_key_byte();
    });
    ASSERT_TRUE(result.returned);
    EXPECT_EQ(whole_screen(), before);
    EXPECT_EQ(next, 72);  // the scan code is left for the next read
    EXPECT_TRUE(machine().sleeps().empty());
}

}  // namespace
}  // namespace qordox
