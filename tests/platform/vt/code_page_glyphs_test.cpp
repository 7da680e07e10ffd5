// The terminal shows the frame's code page: each code as that page's glyph in UTF-8 (or its ASCII
// stand-in), through the frame writer and the last screen, and the screen sent again when the
// page changes.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "e2e/virtual_terminal.h"
#include "platform/code_page.h"
#include "platform/vt/frame_writer.h"
#include "platform/vt/glyphs.h"
#include "platform/vt/last_screen.h"
#include "platform/vt/replay.h"

namespace test::terminal {
namespace {

using pc::vt::Charset;
using pc::vt::GlyphTable;

const pc::CodePage& page(unsigned number) {
    const pc::CodePage* found = pc::find_code_page(number);
    EXPECT_NE(found, nullptr) << number;
    return found != nullptr ? *found : pc::code_page_437();
}

struct GlyphCase {
    unsigned page;
    std::uint8_t code;
    const char* utf8;
    char ascii;
};

void PrintTo(const GlyphCase& c, std::ostream* os) {
    *os << c.page << " code " << int{c.code} << " " << c.utf8;
}

class GlyphTableOfPage : public ::testing::TestWithParam<GlyphCase> {};

TEST_P(GlyphTableOfPage, WritesThePagesGlyphOrItsStandIn) {
    const GlyphCase& c = GetParam();
    EXPECT_EQ(GlyphTable(Charset::utf8, page(c.page)).glyph(c.code), c.utf8);
    EXPECT_EQ(GlyphTable(Charset::ascii, page(c.page)).glyph(c.code), std::string(1, c.ascii));
}

INSTANTIATE_TEST_SUITE_P(
    Codes, GlyphTableOfPage,
    ::testing::Values(GlyphCase{437, 0x80, "Ç", 'C'}, GlyphCase{437, 0xE0, "α", 'a'},
                      GlyphCase{866, 0x80, "А", 'A'}, GlyphCase{866, 0x86, "Ж", 'Z'},
                      GlyphCase{866, 0xEF, "я", 'a'}, GlyphCase{866, 0xF0, "Ё", 'E'},
                      GlyphCase{866, 0xFC, "№", '?'}, GlyphCase{866, 0xC9, "╔", '+'},
                      GlyphCase{866, 0xB0, "░", '.'}, GlyphCase{866, 0x01, "☺", 'o'},
                      GlyphCase{866, 0x00, " ", ' '}, GlyphCase{852, 0x9D, "Ł", 'L'},
                      GlyphCase{852, 0xA5, "ą", 'a'}, GlyphCase{852, 0xBE, "ż", 'z'},
                      GlyphCase{852, 0x8D, "Ź", 'Z'}, GlyphCase{852, 0xC9, "╔", '+'},
                      GlyphCase{737, 0x80, "Α", 'A'}, GlyphCase{737, 0xE0, "ω", 'o'},
                      GlyphCase{737, 0xEA, "Ά", 'A'}, GlyphCase{737, 0xAA, "ς", 's'},
                      GlyphCase{737, 0xDB, "█", '#'}));

// Every page's lines, blocks and shades are 437's to a terminal without UTF-8 too, and no page
// gives it anything but printable ASCII.
TEST(GlyphTableOfEveryPage, StandInsArePrintableAndLinesLookAsIn437) {
    for (const pc::CodePage& p : pc::code_pages()) {
        for (int code = 0; code < 256; ++code) {
            const auto c = static_cast<std::uint8_t>(code);
            const char stand_in = pc::vt::ascii_stand_in(p, c);
            EXPECT_TRUE(stand_in >= ' ' && stand_in <= '~') << p.number << " code " << code;
            const int in_437 = pc::code_page_437().code_of(p.glyph(c));
            if (in_437 >= 0 && !p.is_text_beyond_ascii(c) && code >= 128) {
                EXPECT_EQ(stand_in, pc::vt::ascii_stand_in(static_cast<std::uint8_t>(in_437)))
                    << p.number << " code " << code;
            }
        }
    }
}

// Every code and every attribute somewhere on the screen, in `p`.
Grid every_character_in(const pc::CodePage& p) {
    Grid grid;
    grid.code_page = &p;
    for (int i = 0; i < pc::PAGE_CELLS; ++i) {
        grid.cells[i] = pc::Cell{static_cast<std::uint8_t>(i & 0xFF),
                                 static_cast<std::uint8_t>((i * 7) & 0x7F)};
    }
    return grid;
}

void expect_text_shown(Replay& replay, const Grid& grid) {
    for (int row = 1; row <= pc::PAGE_ROWS; ++row) {
        EXPECT_EQ(replay.terminal().row_text(row), expected_text(grid, row))
            << grid.code_page->number << " row " << row;
    }
}

class FrameWriterInPage : public ::testing::TestWithParam<unsigned> {};

TEST_P(FrameWriterInPage, ShowsEveryCodeAsThePagesGlyph) {
    Replay replay;
    const Grid grid = every_character_in(page(GetParam()));
    replay.present(grid);
    expect_text_shown(replay, grid);
}

// The same cells in another page are other characters: every one of them is sent again, and
// nothing more once the terminal shows them.
TEST_P(FrameWriterInPage, RepaintsWhenThePageChanges) {
    Replay replay;
    Grid grid = every_character_in(pc::code_page_437());
    replay.present(grid);
    grid.code_page = &page(GetParam());
    replay.present(grid);
    expect_text_shown(replay, grid);
    EXPECT_EQ(replay.present(grid), "");
    grid.code_page = &pc::code_page_437();
    replay.present(grid);
    expect_text_shown(replay, grid);
}

TEST_P(FrameWriterInPage, AsciiStandInsOfThePage) {
    pc::vt::WriterOptions options;
    options.charset = Charset::ascii;
    Replay replay(options);
    const Grid grid = every_character_in(page(GetParam()));
    const std::string bytes = replay.present(grid);
    for (unsigned char b : bytes) {
        ASSERT_LT(b, 0x80);
    }
    for (int row = 1; row <= pc::PAGE_ROWS; ++row) {
        EXPECT_EQ(replay.terminal().row_text(row), expected_stand_ins(grid, row)) << "row " << row;
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, FrameWriterInPage, ::testing::Values(866u, 852u, 737u));

// A farewell in the page's bytes, left on the normal screen in its glyphs.
TEST(LastScreenInPage, PrintsThePagesGlyphs) {
    Grid grid;
    // "Прощай, Жуклён" in code page 866.
    grid.put(1, 1, "\x8f\xe0\xae\xe9\xa0\xa9, \x86\xe3\xaa\xab\xf1\xad", 0x0E);
    pc::vt::OutputBuffer out(pc::vt::MAX_LAST_SCREEN_BYTES);
    pc::vt::encode_last_screen(std::span<const pc::Cell, pc::PAGE_CELLS>(grid.cells), false,
                               pc::vt::SgrTable(pc::vt::ColourMode::indexed256),
                               GlyphTable(Charset::utf8, page(866)), out);
    e2e::VirtualTerminal terminal;
    terminal.write(out.view());
    EXPECT_EQ(terminal.row_text(1, 1, 14), "Прощай, Жуклён");
}

}  // namespace
}  // namespace test::terminal
