// The texts the page shows: the screen's rows and a print job.
#include "platform/web/page_text.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>

namespace pc::web {
namespace {

TEST(ScreenRowsText, GivesEveryRowWholeWithGlyphsForEveryCode) {
    std::array<Cell, PAGE_CELLS> page;
    page.fill(Cell{' ', 0x07});
    page[0] = Cell{0xC9, 0x1F};   // ╔
    page[1] = Cell{0x82, 0x07};   // é, a letter: the row is read
    page[79] = Cell{0x01, 0x07};  // ☺, not a control code
    page[PAGE_CELLS - 2] = Cell{'7', 0x07};
    page[PAGE_CELLS - 1] = Cell{0, 0};  // code 0 reads as a space
    page[PAGE_COLS] = Cell{'Q', 0x0E};
    const std::string text = screen_rows_text(page);
    std::istringstream lines(text);
    std::string line;
    int rows = 0;
    while (std::getline(lines, line)) {
        ++rows;
    }
    EXPECT_EQ(rows, PAGE_ROWS);
    EXPECT_EQ(text.substr(0, 3), "\xE2\x95\x94");
    EXPECT_EQ(text.substr(3, 2), "\xC3\xA9");
    EXPECT_EQ(text.substr(3 + 2 + 77, 4), "\xE2\x98\xBA\n");
    EXPECT_EQ(text.substr(3 + 2 + 77 + 4, 1), "Q");
    EXPECT_EQ(text.back(), ' ');
}

TEST(ScreenRowsText, ReadsARowWithNoLetterOrDigitAsSpaces) {
    std::array<Cell, PAGE_CELLS> page;
    page.fill(Cell{0xDF, 0x4E});  // ▀ on every cell: block art
    for (int col = 10; col < 20; ++col) {
        page[static_cast<std::size_t>(PAGE_COLS + col)] = Cell{0xC4, 0x07};  // ─ and punctuation
    }
    page[PAGE_COLS + 30] = Cell{'!', 0x07};
    page[2 * PAGE_COLS + 40] = Cell{'5', 0x07};
    const std::string text = screen_rows_text(page);
    const std::string blank(PAGE_COLS, ' ');
    EXPECT_EQ(text.substr(0, PAGE_COLS + 1), blank + "\n");
    EXPECT_EQ(text.substr(PAGE_COLS + 1, PAGE_COLS + 1), blank + "\n");
    // A digit among the art: the row is read whole, art and all.
    EXPECT_NE(text.find("\xE2\x96\x80"
                        "5"),
              std::string::npos);
}

TEST(PrintJobText, DropsCarriageReturnsAndKeepsLineAndPageEnds) {
    const std::string stream = std::string("\r") + "first\n\r" + "\xB3 box\n\r" + "\n\r" + "\f";
    EXPECT_EQ(print_job_text(stream), "first\n\xE2\x94\x82 box\n\n\f");
}

}  // namespace
}  // namespace pc::web
