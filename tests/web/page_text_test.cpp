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
    const std::string text = screen_rows_text(page, code_page_437());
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
    const std::string text = screen_rows_text(page, code_page_437());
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
    EXPECT_EQ(print_job_text(stream, code_page_437()), "first\n\xE2\x94\x82 box\n\n\f");
}

// Whether a row is read follows its code page: the same code is a letter on one page and a
// line or a symbol on another.
struct RowCase {
    unsigned code_page;
    std::uint8_t code;
    std::string read;  // the row's first characters: the glyph, or a space when not read
};

class ScreenRowsTextOnCodePage : public ::testing::TestWithParam<RowCase> {};

TEST_P(ScreenRowsTextOnCodePage, ReadsARowWithItsPagesLetters) {
    const RowCase& c = GetParam();
    std::array<Cell, PAGE_CELLS> page;
    page.fill(Cell{' ', 0x07});
    page[0] = Cell{c.code, 0x07};
    EXPECT_EQ(screen_rows_text(page, *find_code_page(c.code_page)).substr(0, c.read.size()),
              c.read);
}

INSTANTIATE_TEST_SUITE_P(CodePages, ScreenRowsTextOnCodePage,
                         ::testing::Values(RowCase{866, 0xF0, "\xD0\x81"},  // Ё
                                           RowCase{437, 0xF0, " "},         // ≡
                                           RowCase{852, 0xB5, "\xC3\x81"},  // Á
                                           RowCase{437, 0xB5, " "},         // ╡
                                           RowCase{737, 0xE9, "\xCF\x8E"},  // ώ
                                           RowCase{437, 0xE9, "\xCE\x98"},  // Θ
                                           RowCase{862, 0x80, "\xD7\x90"},  // א
                                           RowCase{437, 0x9C, "\xC2\xA3"},  // £, a currency sign
                                           RowCase{866, 0xB0, " "}));  // ░, block art on every page

TEST(PrintJobText, ShowsTheBytesInTheirCodePage) {
    // "мир" and "łza" in their pages' codes.
    EXPECT_EQ(print_job_text("\xAC\xA8\xE0\n\r", *find_code_page(866)),
              "\xD0\xBC\xD0\xB8\xD1\x80\n");
    EXPECT_EQ(print_job_text("\x88za\f", *find_code_page(852)), "\xC5\x82za\f");
}

}  // namespace
}  // namespace pc::web
