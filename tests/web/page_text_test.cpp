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
    page[0] = Cell{0xC9, 0x1F};         // ╔
    page[79] = Cell{0x01, 0x07};        // ☺, not a control code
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
    EXPECT_EQ(text.substr(3 + 78, 4), "\xE2\x98\xBA\n");
    EXPECT_EQ(text.substr(3 + 78 + 4, 1), "Q");
    EXPECT_EQ(text.back(), ' ');
}

TEST(PrintJobText, DropsCarriageReturnsAndKeepsLineAndPageEnds) {
    const std::string stream = std::string("\r") + "first\n\r" + "\xB3 box\n\r" + "\n\r" + "\f";
    EXPECT_EQ(print_job_text(stream), "first\n\xE2\x94\x82 box\n\n\f");
}

}  // namespace
}  // namespace pc::web
