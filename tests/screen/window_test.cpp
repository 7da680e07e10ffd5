/*
 * Covers the life of a framed window: its geometry on construction, drawing with show, and putting
 * the screen back with close. When show is asked to save, it takes a numbered slot from the shared
 * save_slots table and keeps the area beneath, which close writes back before freeing the slot.
 * Overlapping windows therefore have to close in reverse order of showing. Running out of slots or
 * memory ends the program, so those cases go through a scripted run that reports the exit status
 * and lets the test continue.
 */
#include "screen/window.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/console.h"
#include "screen/save_slots.h"
#include "screen/text_screen.h"
#include "support/screen_dump.h"
#include "support/system_reset.h"

namespace qordox {
namespace {

using namespace test::screen_readers;

class WindowTest : public test::SystemTest {
  protected:
    // Fills the screen with a pattern that differs from cell to cell.
    void fill_pattern() {
        for (int i = 0; i < 2000; ++i) {
            // The letters repeat every 26 cells and the attributes every 127, so a pair returns
            // only after 3302 cells, more than the screen holds.
            grid_put(i, static_cast<std::uint8_t>('A' + i % 26),
                     static_cast<std::uint8_t>(i % 127));
        }
    }
};

TEST(WindowGeometryTest, CentringRule) {
    struct Case {
        std::int16_t left, top, width, height;
        std::int16_t want_left, want_right, want_bottom;
    };
    // A left of 0 asks for centring: width 38 gives (80 - 38) / 2 = 21, then right = 21 + 38 + 1 =
    // 60 and bottom = 10 + 5 + 1 = 16. Width 79 is the odd one, where halving gives 0 but 1 is
    // expected. A left of 5 is kept as given. The edges lie one cell outside the interior.
    const Case cases[] = {
        {0, 3, 80, 22, 0, 81, 26},  {0, 1, 80, 1, 0, 81, 3},    {0, 10, 38, 5, 21, 60, 16},
        {0, 11, 39, 1, 20, 60, 13}, {0, 10, 46, 6, 17, 64, 17}, {0, 5, 79, 1, 1, 81, 7},
        {0, 0, 80, 25, 0, 81, 26},  {5, 0, 10, 1, 5, 16, 2},
    };
    for (const Case& c : cases) {
        const Window w(c.left, c.top, c.width, c.height, 0, 7, 0);
        EXPECT_EQ(w.left, c.want_left) << c.left << "," << c.top << "," << c.width;
        EXPECT_EQ(w.right, c.want_right) << c.width;
        EXPECT_EQ(w.bottom, c.want_bottom) << c.width;
        EXPECT_EQ(w.cursor, cell_index(w.left, w.top));
        EXPECT_EQ(w.attr, make_attr(0, 7));
    }
}

TEST_F(WindowTest, ScreenWindowIsTheWholeScreenInBlackOnBlue) {
    EXPECT_EQ(screen_window.left, 0);
    EXPECT_EQ(screen_window.top, 0);
    EXPECT_EQ(screen_window.right, 81);
    EXPECT_EQ(screen_window.bottom, 26);
    EXPECT_EQ(screen_window.attr, 0x10);
}

TEST_F(WindowTest, ShowDrawsBevelledFrameAndClearsTheInterior) {
    Window w(0, 10, 38, 5, 0, 7, 0);
    w.show(true);
    EXPECT_EQ(row_text(10, 22, 59), repeat("▀", 38));
    EXPECT_EQ(row_text(16, 22, 59), repeat("▄", 38));
    // The bevel comes from two foregrounds on the window's background 7: bright white (F) along
    // the top edge and dark grey (8) along the bottom.
    EXPECT_EQ(row_attrs(10, 22, 59), attrs_of(0x7F, 38));
    EXPECT_EQ(row_attrs(16, 22, 59), attrs_of(0x78, 38));
    for (int row = 11; row <= 15; ++row) {
        EXPECT_EQ(row_text(row, 22, 59), std::string(38, ' '));
        EXPECT_EQ(row_attrs(row, 22, 59), attrs_of(0x70, 38));
    }
    // The side columns and corners are not drawn.
    EXPECT_EQ(test::attr_at(21, 12), 0x07);
    EXPECT_EQ(test::attr_at(60, 10), 0x07);
    w.close();
}

TEST_F(WindowTest, CloseRestoresTheSavedAreaIncludingSidesAndCorners) {
    fill_pattern();
    const std::string before = whole_screen();
    Window w(0, 10, 38, 5, 0, 7, 0);
    w.show(true);
    // Scribble over the whole saved area, sides and corners included.
    for (int row = 10; row <= 16; ++row) {
        for (int col = 21; col <= 60; ++col) {
            grid_put(cell_index(static_cast<std::int16_t>(col), static_cast<std::int16_t>(row)),
                     '*', 0x4E);
        }
    }
    w.close();
    EXPECT_EQ(whole_screen(), before);
    // Slot 0 means that the window holds none, so slots count from 1 and slot 1 is entry 0 of
    // save_slots.
    EXPECT_EQ(w.slot, 0);
    EXPECT_EQ(save_slots[0].in_use, 0);
}

TEST_F(WindowTest, StackedBoxesClosedInReverseOrderRestoreTheScreen) {
    fill_pattern();
    const std::string before = whole_screen();
    Window a(0, 10, 38, 5, 0, 7, 0);
    Window b(0, 11, 39, 1, 0, 7, 0);
    Window c(30, 2, 10, 20, 15, 4, 0);
    a.show(true);
    b.show(true);
    c.show(true);
    EXPECT_EQ(a.slot, 1);
    EXPECT_EQ(b.slot, 2);
    EXPECT_EQ(c.slot, 3);
    // Each window saved what was visible when it was shown, including parts of the boxes under it.
    // Closing a first would put the bare pattern over b, and closing b later would bring back
    // pieces of a.
    c.close();
    b.close();
    a.close();
    EXPECT_EQ(whole_screen(), before);
}

TEST_F(WindowTest, SlotsAreTakenLowestFreeFirst) {
    Window a(0, 10, 38, 5, 0, 7, 0);
    Window b(0, 11, 39, 1, 0, 7, 0);
    Window c(0, 12, 10, 1, 0, 7, 0);
    a.show(true);
    b.show(true);
    a.close();
    // Closing a frees slot 1 while b still holds slot 2, so c gets 1 and not 3.
    c.show(true);
    EXPECT_EQ(c.slot, 1);
    EXPECT_EQ(b.slot, 2);
}

TEST_F(WindowTest, FullWidthSaveUnderKeepsTheWholeArea) {
    fill_pattern();
    const std::string before = whole_screen();
    // The edges of this window lie at columns 0 and 81 and rows 0 and 26, outside the grid. Linear
    // addressing sends such cells to neighbouring rows or off the screen, and the save and restore
    // must still leave each visible cell as it was.
    Window w(0, 0, 80, 25, 1, 3, 0);
    w.show(true);
    w.close();
    EXPECT_EQ(whole_screen(), before);
}

TEST_F(WindowTest, ShowWithoutSaveOnlyDrawsTheFrame) {
    Window w(0, 1, 80, 1, 0, 7, 0);
    w.show(false);
    EXPECT_EQ(w.slot, 0);
    EXPECT_EQ(save_slots[0].in_use, 0);
    EXPECT_EQ(row_attrs(1), attrs_of(0x7F, 80));
    EXPECT_EQ(row_attrs(2), attrs_of(0x70, 80));
    EXPECT_EQ(row_attrs(3), attrs_of(0x78, 80));
}

TEST_F(WindowTest, CloseWithoutASlotDoesNothing) {
    fill_pattern();
    const std::string before = whole_screen();
    Window w(0, 10, 38, 5, 0, 7, 0);
    w.close();
    EXPECT_EQ(whole_screen(), before);
}

TEST_F(WindowTest, SeventhSavedWindowIsFatal) {
    std::vector<Window> windows;
    // Room for all seven up front keeps emplace_back from relocating windows that are already
    // shown.
    windows.reserve(7);
    const auto result = pc::scripted::run([&] {
        for (int i = 0; i < 7; ++i) {
            windows.emplace_back(0, static_cast<std::int16_t>(2 + i), 20, 1, 0, 7, 0);
            // Six windows fill the slots; the seventh show ends the scripted run before the loop
            // finishes.
            windows.back().show(true);
        }
    });
    EXPECT_TRUE(result.ended);
    EXPECT_EQ(result.status, 255);
    EXPECT_EQ(row_text(1, 1, 21), "ERROR: Unknown error!");
    EXPECT_EQ(pc::cursor_shape(), pc::CursorShape::normal);
}

TEST_F(WindowTest, SlotBufferThatCannotBeAllocatedIsFatal) {
    const auto result = pc::scripted::run([this] {
        Window w(0, 10, 38, 5, 0, 7, 0);
        // Armed after the window is built, so the allocation that fails is the one show makes for
        // its slot buffer.
        machine().fail_next_allocation();
        w.show(true);
    });
    EXPECT_TRUE(result.ended);
    EXPECT_EQ(result.status, 255);
    EXPECT_EQ(row_text(1, 1, 24), "ERROR: Not enuff memory!");
    EXPECT_EQ(row_text(2), std::string(80, ' '));
}

TEST_F(WindowTest, HeapRecordThatCannotBeAllocatedIsFatal) {
    const auto result = pc::scripted::run([this] {
        // Armed before create, so the failure strikes the window's own record on the heap instead
        // of a slot buffer.
        machine().fail_next_allocation();
        Window::create(0, 10, 38, 5, 0, 7, 0);
    });
    EXPECT_TRUE(result.ended);
    EXPECT_EQ(result.status, 255);
    EXPECT_EQ(row_text(1, 1, 24), "ERROR: Not enuff memory!");
}

TEST_F(WindowTest, FatalMessageGoesToTheRealStdoutWhenRedirected) {
    // With stdout redirected the message must reach the captured output, and row 1 of the screen
    // has to stay blank.
    machine().set_stdout_is_console(false);
    const auto result = pc::scripted::run([this] {
        machine().fail_next_allocation();
        Window::create(0, 10, 38, 5, 0, 7, 0);
    });
    EXPECT_EQ(result.status, 255);
    EXPECT_EQ(machine().stdout_text(), "ERROR: Not enuff memory!");
    EXPECT_EQ(row_text(1), std::string(80, ' '));
}

TEST_F(WindowTest, SetBgTakesTheForegroundFromAttr) {
    Window s(0, 0, 80, 25, 0, 1, 0);
    s.set_bg(0);
    EXPECT_EQ(s.attr, 0);
    Window w(0, 3, 80, 22, 14, 1, 0);
    // A changed fg must have no effect: set_bg keeps the low four bits of attr. Here attr is 0x1E,
    // so background 0 gives 0x0E, which is 14, and background 9 gives 0x9E.
    w.fg = 3;
    w.set_bg(0);
    EXPECT_EQ(w.attr, 14);
    EXPECT_EQ(w.bg, 0);
    w.set_bg(9);
    EXPECT_EQ(w.attr & 0xFF, 0x9E);
}

}  // namespace
}  // namespace qordox
