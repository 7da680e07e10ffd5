// A PC cell on the Win32 console: its glyph in the frame's code page in UTF-16, its attribute
// as it is, and bit 7 as a bright background or as blink drawn by the host.
#include "platform/windows/console_cells.h"

#include <gtest/gtest.h>

#include "platform/code_page.h"

namespace {

using pc::Cell;
using pc::code_page_437;
using pc::windows::console_cell;
using pc::windows::ConsoleCell;

struct CellCase {
    const char* name;
    Cell cell;
    bool bright_backgrounds;
    bool blink_shown;
    ConsoleCell expected;
};

TEST(ConsoleCells, CellsKeepTheirGlyphAndColours) {
    const CellCase cases[] = {
        {"a letter, yellow on blue", {'A', 0x1E}, false, true, {u'A', 0x1E}},
        {"code 0 is a blank", {0x00, 0x07}, false, true, {u' ', 0x07}},
        {"a control code is its picture", {0x01, 0x07}, false, true, {u'\u263a', 0x07}},
        {"a shade", {0xB1, 0x4F}, false, true, {u'\u2592', 0x4F}},
        {"blink, shown", {'B', 0x9E}, false, true, {u'B', 0x1E}},
        {"blink, hidden", {'B', 0x9E}, false, false, {u' ', 0x1E}},
        {"bright background", {'I', 0x9E}, true, true, {u'I', 0x9E}},
        {"bright background does not blink", {'I', 0xCF}, true, false, {u'I', 0xCF}},
        {"no bit 7: blink phase does not matter", {'n', 0x70}, false, false, {u'n', 0x70}},
    };
    for (const CellCase& c : cases) {
        EXPECT_EQ(console_cell(c.cell, code_page_437(), c.bright_backgrounds, c.blink_shown),
                  c.expected)
            << c.name;
    }
}

struct PageCase {
    unsigned page;
    std::uint8_t code;
    char16_t character;
};

// Each code as its page's glyph: letters where 437 has others, and the lines and blocks the
// pages share with 437 as the very characters 437 shows.
TEST(ConsoleCells, CellsShowTheGlyphsOfTheFramesPage) {
    const PageCase cases[] = {
        {866, 0x80, u'\u0410'},  // А
        {866, 0xA0, u'\u0430'},  // а
        {866, 0xE0, u'\u0440'},  // р, where 437 has α
        {866, 0xF0, u'\u0401'},  // Ё
        {866, 0xC4, u'\u2500'},  // ─
        {866, 0xDB, u'\u2588'},  // █
        {852, 0x88, u'\u0142'},  // ł
        {852, 0x9D, u'\u0141'},  // Ł
        {852, 0xA5, u'\u0105'},  // ą
        {852, 0xBD, u'\u017b'},  // Ż, where 437 has ╜
        {852, 0xB3, u'\u2502'},  // │
        {852, 0xB0, u'\u2591'},  // ░
        {737, 0x80, u'\u0391'},  // Α
        {737, 0x91, u'\u03a3'},  // Σ
        {737, 0xE0, u'\u03c9'},  // ω
        {737, 0xC5, u'\u253c'},  // ┼
        {737, 0xDF, u'\u2580'},  // ▀
        {437, 0xE0, u'\u03b1'},  // α
    };
    for (const PageCase& c : cases) {
        const pc::CodePage* page = pc::find_code_page(c.page);
        ASSERT_NE(page, nullptr) << c.page;
        EXPECT_EQ(console_cell(Cell{c.code, 0x1E}, *page, false, true),
                  (ConsoleCell{c.character, 0x1E}))
            << "code " << int(c.code) << " of page " << c.page;
    }
}

// A blinking cell's blank phase is a blank on every page, and so is a code the page leaves
// without a character (the console would show U+0000 as it pleases).
TEST(ConsoleCells, BlanksStayBlanksOnOtherPages) {
    EXPECT_EQ(console_cell(Cell{0xE0, 0x9E}, *pc::find_code_page(866), false, false),
              (ConsoleCell{u' ', 0x1E}));
    EXPECT_EQ(console_cell(Cell{0x80, 0x07}, *pc::find_code_page(869), false, true),
              (ConsoleCell{u' ', 0x07}));
}

}  // namespace
