/*
 * Tests how text gets into a window: single characters at a cursor, plain and centred strings,
 * padded fields, background marks and inline colour markup. Positions are relative to the window
 * and are turned into screen cells by adding its left and top, after which writing follows the
 * linear grid and may run past the right edge. The results are read from the screen, since that is
 * where the drawing calls leave them. The last case drives the same calls with extreme coordinates
 * and lengths.
 */
#include <gtest/gtest.h>

#include "platform/console.h"
#include "screen/text_screen.h"
#include "screen/toolkit_settings.h"
#include "screen/window.h"
#include "support/screen_dump.h"
#include "support/system_reset.h"

namespace qordox {
namespace {

using namespace test::screen_readers;

class WindowTextTest : public test::SystemTest {};

TEST_F(WindowTextTest, PutCharAtColumnZeroWritesAtTheCursor) {
    Window w(0, 3, 80, 22, 14, 1, 0);
    // Row 2 of a window whose top is 3 is screen row 5. Column 0 in the put_char calls below means
    // "at the cursor", so their rows 9 and 17 are ignored and each call moves the cursor one cell
    // on.
    w.move_to(5, 2);
    w.put_char('a', 0, 9);
    w.put_char('b', 0, 17);
    EXPECT_EQ(row_text(5, 5, 6), "ab");
    EXPECT_EQ(row_attrs(5, 5, 6), "1E1E");
    EXPECT_EQ(w.cursor, cell_index(7, 5));
}

TEST_F(WindowTextTest, MoveToPlacesTheHardwareCursor) {
    Window w(0, 1, 80, 1, 0, 7, 0);
    w.move_to(77, 1);
    EXPECT_EQ(pc::cursor_col(), 77);
    EXPECT_EQ(pc::cursor_row(), 2);
    w.move_to(90, 30);  // off the screen: the hardware cursor stays
    EXPECT_EQ(pc::cursor_col(), 77);
    EXPECT_EQ(pc::cursor_row(), 2);
}

TEST_F(WindowTextTest, TextPastColumnEightyContinuesOnTheNextScreenRow) {
    Window w(0, 3, 80, 22, 14, 1, 0);
    // Ten characters from column 75 fill the six cells up to column 80 of screen row 4; the other
    // four wrap to the start of row 5.
    w.put_text("0123456789", 75, 1);
    EXPECT_EQ(row_text(4, 75, 80), "012345");
    EXPECT_EQ(row_text(5, 1, 4), "6789");
}

TEST_F(WindowTextTest, PutTextCentresOnColumnZero) {
    struct Case {
        const char* text;
        std::int16_t width;
        std::int16_t col;
    };
    const std::string thirty_two(32, 'x');
    for (const Case c :
         {Case{"[ Please wait ]", 46, 16}, Case{"[ Press any key to continue ]", 46, 9},
          Case{thirty_two.c_str(), 38, 4}, Case{"1234567890123456789012", 38, 9},
          Case{"abc", 3, 1}}) {
        const Window w(0, 10, c.width, 6, 0, 7, 0);
        // The column is (width - length) / 2 + 1, rounded down: 15 characters in 46 give 31 / 2 +
        // 1 = 16, and text as wide as the window starts at 1.
        EXPECT_EQ(w.center_col(c.text), c.col) << c.text;
    }
    Window w(0, 10, 46, 6, 0, 7, 0);
    w.put_text("[ Please wait ]", 0, 6);
    // A window 46 wide is centred with left 17, so window column 16 lands on screen column 33, and
    // row 6 on 10 + 6 = 16.
    EXPECT_EQ(row_text(16, 33, 47), "[ Please wait ]");
    EXPECT_EQ(row_attrs(16, 33, 47), attrs_of(0x70, 15));
}

TEST_F(WindowTextTest, PutTextColoredUsesItsOwnColours) {
    Window w(0, 10, 38, 5, 0, 7, 0);
    w.put_text_colored("YES", 16, 5, 14, 1);
    EXPECT_EQ(row_text(15, 37, 39), "YES");
    EXPECT_EQ(row_attrs(15, 37, 39), attrs_of(0x1E, 3));
}

TEST_F(WindowTextTest, PutTextPaddedFillsTheField) {
    Window w(0, 3, 80, 22, 14, 1, 0);
    // Fill character 0 shows as the light shade, and the field ends exactly at its width: column
    // 33 stays blank.
    w.put_text_padded("", 1, 1, 32, 0);
    std::string shade;
    for (int i = 0; i < 32; ++i) {
        shade += "░";
    }
    EXPECT_EQ(row_text(4, 1, 32), shade);
    EXPECT_EQ(test::char_at(33, 4), ' ');

    w.put_text_padded("hello", 1, 2, 80, 32);
    EXPECT_EQ(row_text(5), "hello" + std::string(75, ' '));
    EXPECT_EQ(row_attrs(5), attrs_of(0x1E, 80));

    const std::string long_text(90, 'L');
    // The field width pads short text but does not cut long text: 90 characters in a field of 80
    // spill ten onto the next screen row.
    w.put_text_padded(long_text.c_str(), 1, 3, 80, 32);
    EXPECT_EQ(row_text(6), std::string(80, 'L'));
    EXPECT_EQ(row_text(7, 1, 11), std::string(10, 'L') + " ");
}

TEST_F(WindowTextTest, MarkBgKeepsForegroundAndCharacter) {
    Window w(0, 3, 80, 22, 14, 1, 0);
    grid_put(cell_index(3, 4), 'q', 0x17);
    // This cell has the top attribute bit set. Marking replaces all four upper bits, so 9F becomes
    // 4F and the bit is gone.
    grid_put(cell_index(4, 4), 'r', 0x9F);
    w.mark_bg(3, 1, 4, 2);
    EXPECT_EQ(row_attrs(4, 3, 4), "474F");
    EXPECT_EQ(row_text(4, 3, 4), "qr");
    w.mark_bg(1, 2, 4, 0);  // count 0 marks the window's width
    EXPECT_EQ(row_attrs(5), attrs_of(0x47, 80));
    w.mark_bg(1, 3, 4, -3);  // a negative count marks nothing
    EXPECT_EQ(row_attrs(6), attrs_of(0x07, 80));
}

TEST_F(WindowTextTest, MarkupColoursAndCentring) {
    Window w(0, 3, 80, 22, 14, 1, 0);
    w.put_markup("|14AB|12C", 1, 1);
    EXPECT_EQ(row_text(4, 1, 3), "ABC");
    EXPECT_EQ(row_attrs(4, 1, 4), "1E1E1C07");

    // Colour codes take up no cells and must not count for centring: three visible characters give
    // (80 - 3) / 2 + 1 = 39.
    w.put_markup("|14AB|12C", 0, 2);
    EXPECT_EQ(row_text(5, 39, 41), "ABC");

    w.put_markup("|16X", 1, 3);
    EXPECT_EQ(row_text(6, 1, 1), "X");
    EXPECT_EQ(test::attr_at(1, 6), 0x90);  // blinking black on the window's blue

    w.put_markup("plain", 1, 4);
    EXPECT_EQ(row_attrs(7, 1, 5), attrs_of(0x1E, 5));
}

TEST_F(WindowTextTest, MarkupIgnoresAttrAndUsesTheWindowBackground) {
    Window w(0, 1, 80, 1, 0, 7, 0);
    // Markup builds its colours from fg and bg, not from attr. Text before the first code is 0 on
    // 7, giving 70; |04 gives 74 for ESC, and |00 returns to 70.
    w.attr = 0x4E;
    w.put_markup(" |04ESC|00 x", 1, 1);
    EXPECT_EQ(row_text(2, 1, 6), " ESC x");
    EXPECT_EQ(row_attrs(2, 1, 6), "707474747070");
}

TEST_F(WindowTextTest, TruncatedMarkupCodeNeverReadsPastTheText) {
    Window w(0, 3, 80, 22, 14, 1, 0);
    // The code breaks off after one digit, so the text ends inside it. Nothing of the code may be
    // drawn, which leaves column 3 blank.
    w.put_markup("ab|1", 1, 1);
    EXPECT_EQ(row_text(4, 1, 3), "ab ");
}

// No coordinate, count or text length writes outside video memory: the writes below either
// land somewhere in the segment or are dropped, and the sanitizer build checks the rest.
TEST_F(WindowTextTest, WildCoordinatesAreSafe) {
    Window w(0, 3, 80, 22, 14, 1, 0);
    const std::string wide(300, 'W');
    // Column 0 sends the text through centring, while the other two lie near or at the limits of
    // 16 bits, where adding the window's position leaves the range.
    for (const std::int16_t col : {std::int16_t{0}, std::int16_t{-30000}, std::int16_t{32767}}) {
        for (const std::int16_t row : {std::int16_t{-5}, std::int16_t{26}, std::int16_t{32000}}) {
            w.put_text(wide.c_str(), col, row);
            w.put_text_padded("x", col, row, 32767, 0);
            w.mark_bg(col, row, 4, 32767);
            w.put_markup(wide.c_str(), col, row);
            recolor_cells(col, row, 1, 2, 32767);
        }
    }
    Window narrow(0, 10, 5, 1, 0, 7, 0);
    narrow.put_text(wide.c_str(), 0, 1);  // centred, wider than its window
    // The window is far larger than the screen on all sides, so both saving and restoring have to
    // cope with cells that do not exist.
    Window huge(-200, -100, 400, 300, 0, 7, 0);
    huge.show(true);
    huge.close();
    SUCCEED();
}

}  // namespace
}  // namespace qordox
