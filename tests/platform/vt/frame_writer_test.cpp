#include "platform/vt/frame_writer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <tuple>

#include "platform/vt/replay.h"

namespace test::terminal {
namespace {

using pc::vt::Charset;
using pc::vt::ColourMode;
using pc::vt::WriterOptions;

// Every character and every attribute (blink included) somewhere on the screen.
Grid every_character_and_colour() {
    Grid grid;
    for (int i = 0; i < pc::PAGE_CELLS; ++i) {
        grid.cells[i] = pc::Cell{static_cast<std::uint8_t>(i & 0xFF),
                                 static_cast<std::uint8_t>((i * 11) & 0xFF)};
    }
    return grid;
}

// Rows of distinct text, as a page of a document.
Grid text_page() {
    Grid grid;
    for (int row = 1; row <= pc::PAGE_ROWS; ++row) {
        grid.put(1, row, "Line " + std::to_string(row) + " of the page, with some words on it",
                 row < 4 ? 0x70 : 0x1E);
    }
    return grid;
}

void expect_shows(Replay& replay, const Grid& grid, int rows = pc::PAGE_ROWS,
                  int cols = pc::PAGE_COLS) {
    for (int row = 1; row <= rows; ++row) {
        EXPECT_EQ(replay.terminal().row_text(row, 1, cols), expected_text(grid, row, cols))
            << "row " << row;
        EXPECT_EQ(replay.terminal().row_attrs(row, 1, cols, grid.bright_backgrounds),
                  expected_attrs(grid, row, cols))
            << "row " << row;
        EXPECT_EQ(replay.terminal().row_blink(row, 1, cols), expected_blink(grid, row, cols))
            << "row " << row;
    }
}

WriterOptions options_for(ColourMode mode) {
    WriterOptions options;
    options.colours = mode;
    return options;
}

class EachColourMode : public ::testing::TestWithParam<ColourMode> {};

TEST_P(EachColourMode, ShowsEveryCharacterAndColourExactly) {
    Replay replay(options_for(GetParam()));
    const Grid grid = every_character_and_colour();
    replay.present(grid);
    expect_shows(replay, grid);
}

TEST_P(EachColourMode, StaysExactThroughRandomEdits) {
    Replay replay(options_for(GetParam()));
    Grid grid = every_character_and_colour();
    replay.present(grid);
    std::mt19937 random(1234);
    for (int round = 0; round < 40; ++round) {
        const int edits = static_cast<int>(random() % 60);
        for (int e = 0; e < edits; ++e) {
            const int start = static_cast<int>(random() % pc::PAGE_CELLS);
            const int length = static_cast<int>(random() % 30) + 1;
            const auto ch = static_cast<std::uint8_t>(random() % 3 == 0 ? ' ' : random() % 256);
            const auto attr = static_cast<std::uint8_t>(random() % 256);
            for (int i = start; i < start + length && i < pc::PAGE_CELLS; ++i) {
                grid.cells[i] = pc::Cell{ch, attr};
            }
        }
        replay.present(grid);
    }
    expect_shows(replay, grid);
}

// Bright backgrounds on, off and on again over the same cells, with edits between: every
// background of the 16, no blink, and blink back where the switch is off.
TEST_P(EachColourMode, FollowsTheBlinkSwitchOverEveryAttribute) {
    Replay replay(options_for(GetParam()));
    Grid grid = every_character_and_colour();
    replay.present(grid);
    for (const bool bright : {true, false, true}) {
        grid.bright_backgrounds = bright;
        grid.put(3, 7, "switched", bright ? 0xCE : 0x4E);
        replay.present(grid);
        expect_shows(replay, grid);
    }
    EXPECT_EQ(replay.present(grid), "");  // nothing more to send
}

INSTANTIATE_TEST_SUITE_P(Modes, EachColourMode,
                         ::testing::Values(ColourMode::ansi16, ColourMode::indexed256,
                                           ColourMode::truecolor));

TEST(FrameWriter, TruecolorSendsTheVgaPalette) {
    Replay replay(options_for(ColourMode::truecolor));
    Grid grid;
    grid.put(1, 1, "A", 0x6E);  // yellow on brown
    replay.present(grid);
    const e2e::TerminalCell cell = replay.terminal().cell(1, 1);
    ASSERT_EQ(cell.fg.kind, e2e::Colour::Kind::rgb);
    EXPECT_EQ(cell.fg.red, 0xFF);
    EXPECT_EQ(cell.fg.green, 0xFF);
    EXPECT_EQ(cell.fg.blue, 0x55);
    EXPECT_EQ(cell.bg.red, 0xAA);
    EXPECT_EQ(cell.bg.green, 0x55);
    EXPECT_EQ(cell.bg.blue, 0x00);
}

// A screen's own palette: the same cells are drawn again in its colours, exact in 24-bit
// colour, the nearest fixed xterm colour in 256 (16-255, never the themable 0-15), the nearest
// of the 16 ANSI colours otherwise; the VGA's palette again draws them as before.
TEST(FrameWriter, APaletteRedrawsTheSameCellsInItsColours) {
    struct Case {
        ColourMode mode;
        e2e::Colour::Kind kind;
        int fg_index, bg_index;  // indexed modes: yellow's stand-in, brown's
    };
    for (const Case& c : {Case{ColourMode::truecolor, e2e::Colour::Kind::rgb, 0, 0},
                          Case{ColourMode::indexed256, e2e::Colour::Kind::indexed, 157, 166},
                          Case{ColourMode::ansi16, e2e::Colour::Kind::indexed, 7, 3}}) {
        Replay replay(options_for(c.mode));
        Grid grid;
        grid.put(1, 1, "A", 0x6E);  // yellow on brown
        replay.present(grid);
        const std::string vga_bytes = replay.present(grid);
        EXPECT_EQ(vga_bytes, "");
        grid.palette[14] = pc::Rgb{0xA2, 0xF3, 0xB6};
        grid.palette[6] = pc::Rgb{0xD0, 0x60, 0x00};
        EXPECT_NE(replay.present(grid), "") << "a new palette redraws unchanged cells";
        const e2e::TerminalCell cell = replay.terminal().cell(1, 1);
        ASSERT_EQ(cell.fg.kind, c.kind);
        if (c.kind == e2e::Colour::Kind::rgb) {
            EXPECT_EQ(std::tuple(cell.fg.red, cell.fg.green, cell.fg.blue),
                      std::tuple(0xA2, 0xF3, 0xB6));
            EXPECT_EQ(std::tuple(cell.bg.red, cell.bg.green, cell.bg.blue),
                      std::tuple(0xD0, 0x60, 0x00));
        } else {
            EXPECT_EQ(cell.fg.index, c.fg_index);
            EXPECT_EQ(cell.bg.index, c.bg_index);
        }
        EXPECT_EQ(replay.terminal().row_text(1, 1, 3), "A  ");
        grid.palette = pc::VGA_PALETTE;
        replay.present(grid);
        expect_shows(replay, grid);
    }
}

TEST(FrameWriter, SendsNothingWhenNothingChanged) {
    Replay replay;
    const Grid grid = text_page();
    replay.present(grid);
    EXPECT_EQ(replay.present(grid), "");
}

TEST(FrameWriter, SendsOnlyTheChangedCells) {
    Replay replay;
    Grid grid = text_page();
    replay.present(grid);
    grid.put(70, 12, "42%", 0x70);
    const std::string bytes = replay.present(grid);
    expect_shows(replay, grid);
    EXPECT_EQ(bytes.find("Line"), std::string::npos);
    EXPECT_LT(bytes.size(), 40u) << bytes;
}

TEST(FrameWriter, NoControlByteOfTheGridReachesTheTerminal) {
    Replay replay;
    Grid grid;
    for (int code = 0; code < 32; ++code) {
        grid.at(1 + code, 1) = pc::Cell{static_cast<std::uint8_t>(code), 0x07};
    }
    grid.at(40, 1) = pc::Cell{127, 0x07};
    replay.present(grid);
    expect_shows(replay, grid);
}

struct ScrollCase {
    const char* name;
    pc::RowMove move;
    int new_row;         // the row the viewer writes afresh
    const char* scroll;  // the scroll the terminal should be sent
};

void PrintTo(const ScrollCase& c, std::ostream* os) {
    *os << c.name;
}

class OneLineScroll : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(OneLineScroll, BecomesATerminalScroll) {
    const ScrollCase& c = GetParam();
    Replay replay;
    Grid grid = text_page();
    const std::string full = replay.present(grid);

    grid.move_rows(c.move.first_row, c.move.last_row, c.move.dest_row);
    grid.put(1, c.new_row, std::string(80, ' '), 0x1E);
    grid.put(1, c.new_row, "A new line", 0x1E);
    pc::RowMoveLog moves;
    moves.moves[moves.count++] = c.move;
    const std::string bytes = replay.present(grid, &moves);

    expect_shows(replay, grid);
    EXPECT_NE(bytes.find(c.scroll), std::string::npos) << bytes;
    EXPECT_LT(bytes.size() * 10, full.size());
}

INSTANTIATE_TEST_SUITE_P(
    ViewerScrolls, OneLineScroll,
    ::testing::Values(ScrollCase{"down_key", pc::RowMove{5, 25, 4}, 25, "\x1b[4;25r\x1b[S"},
                      ScrollCase{"up_key", pc::RowMove{4, 24, 5}, 4, "\x1b[4;25r\x1b[T"}),
    [](const auto& info) { return std::string(info.param.name); });

// The viewer's one-line scroll: rows 5-25 up to 4 and a new row 25, or rows 4-24 down to 5
// and a new row 4, with the status bar's percentage changed on row 2.
std::string scroll_viewer(Replay& replay, Grid& grid, bool down, const std::string& text) {
    const pc::RowMove move = down ? pc::RowMove{5, 25, 4} : pc::RowMove{4, 24, 5};
    const int new_row = down ? 25 : 4;
    grid.move_rows(move.first_row, move.last_row, move.dest_row);
    grid.put(1, new_row, std::string(80, ' '), 0x1E);
    grid.put(1, new_row, text, 0x1E);
    grid.put(77, 2, text.substr(0, 3), 0x70);
    pc::RowMoveLog moves;
    moves.moves[moves.count++] = move;
    return replay.present(grid, &moves);
}

TEST(FrameWriter, ScrollsOfTheSameRowsKeepTheirRegionUntilARepaint) {
    Replay replay;
    Grid grid = text_page();
    replay.present(grid);
    EXPECT_NE(scroll_viewer(replay, grid, true, "first new line").find("\x1b[4;25r"),
              std::string::npos);
    for (const bool down : {true, true, false, true, false, false}) {
        const std::string bytes = scroll_viewer(replay, grid, down, down ? "below" : "above");
        expect_shows(replay, grid);
        EXPECT_EQ(bytes.find("\x1b[4;25r"), std::string::npos) << bytes;  // not sent again
    }
    // Moves between the margins' sides, in one column and across rows, while it is set.
    grid.put(10, 1, "X", 0x70);
    grid.put(10, 24, "Y", 0x1E);
    grid.put(10, 3, "Z", 0x70);
    grid.put(10, 25, "W", 0x1E);
    replay.present(grid);
    expect_shows(replay, grid);

    replay.writer().resize(pc::vt::TerminalSize{80, 25});
    EXPECT_NE(replay.present(grid).find("\x1b[r"), std::string::npos);  // the region reset
    expect_shows(replay, grid);
    EXPECT_NE(scroll_viewer(replay, grid, false, "after the repaint").find("\x1b[4;25r"),
              std::string::npos);
    expect_shows(replay, grid);
}

TEST(FrameWriter, RowsShiftedWithoutABlockMoveAreScrolled) {
    Replay replay;
    Grid grid = text_page();
    const std::string full = replay.present(grid);
    // A page drawn over one that it overlaps by 14 lines, as the viewer's last PgDn does.
    grid.move_rows(12, 25, 4);
    for (int row = 18; row <= 25; ++row) {
        grid.put(1, row, std::string(80, ' '), 0x1E);
        grid.put(1, row, "New line " + std::to_string(row), 0x1E);
    }
    const std::string bytes = replay.present(grid);
    expect_shows(replay, grid);
    EXPECT_NE(bytes.find("\x1b[4;25r\x1b[8S"), std::string::npos) << bytes;
    EXPECT_LT(bytes.size() * 3, full.size());
}

TEST(FrameWriter, MovesThatDoNotPayAreSentAsDifferences) {
    Replay replay;
    Grid grid = text_page();
    replay.present(grid);
    pc::RowMoveLog moves;
    moves.moves[moves.count++] = pc::RowMove{5, 25, 4};
    moves.overflowed = true;  // the log lost some: repaint by difference
    grid.move_rows(5, 25, 4);
    const std::string bytes = replay.present(grid, &moves);
    expect_shows(replay, grid);
    EXPECT_EQ(bytes.find("r\x1b["), std::string::npos) << bytes;
}

// kitty and GNU screen erase, and scroll blank rows in, in the terminal's default background.
WriterOptions without_bce() {
    WriterOptions options;
    options.colours = ColourMode::indexed256;
    options.background_erase = false;
    return options;
}

TEST(FrameWriterWithoutBce, ViewerScrollsKeepEveryBackground) {
    Replay replay(without_bce());
    Grid grid = text_page();
    grid.put(1, 10, std::string(80, ' '), 0x1E);  // an empty line of the document
    replay.present(grid);
    expect_shows(replay, grid);
    for (const bool down : {true, true, false, true, false, false, false}) {
        const std::string bytes = scroll_viewer(replay, grid, down, down ? "below" : "above");
        expect_shows(replay, grid);
        EXPECT_EQ(bytes.find("\x1b[K"), std::string::npos) << bytes;
    }
}

TEST(FrameWriterWithoutBce, StaysExactThroughRandomBlanks) {
    Replay replay(without_bce());
    Grid grid = text_page();
    replay.present(grid);
    std::mt19937 random(99);
    for (int round = 0; round < 30; ++round) {
        const int row = static_cast<int>(random() % pc::PAGE_ROWS) + 1;
        const int col = static_cast<int>(random() % 60) + 1;
        grid.put(col, row, std::string(static_cast<std::size_t>(81 - col), ' '),
                 static_cast<std::uint8_t>(random() % 128));
        replay.present(grid);
        expect_shows(replay, grid);
    }
}

TEST(FrameWriter, BlanksAreErasedWhereTheTerminalErasesInThePensColour) {
    Replay replay;
    Grid grid = text_page();
    replay.present(grid);
    grid.put(1, 12, std::string(80, ' '), 0x1E);
    EXPECT_NE(replay.present(grid).find("\x1b[K"), std::string::npos);
    expect_shows(replay, grid);
}

// The PC's underline shape comes while the program waits for a key, never with a frame alone:
// the last frame leaves the cursor shown below the farewell in the user's own shape.
TEST(FrameWriter, ShowsTheUnderlineCursorWhereThePcHasIt) {
    WriterOptions options;
    options.cursor_style_reset = "\x1b[6 q";
    Replay replay(options);
    Grid grid = text_page();
    grid.cursor_visible = true;
    grid.cursor_col = 10;
    grid.cursor_row = 23;
    EXPECT_EQ(replay.present(grid).find(" q"), std::string::npos) << "a frame alone";
    e2e::CursorState cursor = replay.terminal().cursor();
    EXPECT_TRUE(cursor.visible);
    EXPECT_EQ(cursor.col, 10);
    EXPECT_EQ(cursor.row, 23);

    pc::vt::OutputBuffer shape(64);
    replay.writer().shape_cursor_for_input(shape);
    EXPECT_EQ(shape.view(), "\x1b[3 q");
    replay.terminal().write(std::string(shape.view()));
    EXPECT_TRUE(replay.terminal().cursor().underline);
    shape.clear();
    replay.writer().shape_cursor_for_input(shape);
    EXPECT_EQ(shape.view(), "") << "once";

    grid.cursor_visible = false;
    EXPECT_NE(replay.present(grid).find("\x1b[6 q"), std::string::npos) << "given back";
    EXPECT_FALSE(replay.terminal().cursor().visible);
}

TEST(FrameWriter, LeavesTheShapeAloneWithoutAWayToGiveItBack) {
    WriterOptions options;
    options.cursor_style = false;
    Replay replay(options);
    Grid grid = text_page();
    grid.cursor_visible = true;
    replay.present(grid);
    pc::vt::OutputBuffer shape(64);
    replay.writer().shape_cursor_for_input(shape);
    EXPECT_EQ(shape.view(), "");
    replay.writer().enable_cursor_style("\x1b[4 q");  // the terminal told its shape
    replay.writer().shape_cursor_for_input(shape);
    EXPECT_EQ(shape.view(), "\x1b[3 q");
}

TEST(FrameWriter, SmallTerminalShowsWhatFitsAndTheNotice) {
    Replay replay(WriterOptions{}, 60, 20);
    const Grid grid = every_character_and_colour();
    replay.present(grid);
    expect_shows(replay, grid, 19, 60);
    EXPECT_EQ(replay.terminal().row_text(20).find(" qordox needs a terminal of at least 80x25 "),
              0u)
        << replay.terminal().row_text(20);
}

TEST(FrameWriter, TheNoticeNamesTheProgramInPrintableCharactersOnly) {
    EXPECT_EQ(pc::small_terminal_notice("tidewatch"),
              " tidewatch needs a terminal of at least 80x25 ");
    EXPECT_EQ(pc::small_terminal_notice("my\x1b[2Jreader\xc3\xa9"),
              " my?[2Jreader?? needs a terminal of at least 80x25 ");
}

TEST(FrameWriter, LargeTerminalShowsTheScreenAtTheTopLeft) {
    Replay replay(WriterOptions{}, 100, 30);
    Grid grid = text_page();
    replay.present(grid);
    grid.move_rows(5, 25, 4);
    pc::RowMoveLog moves;
    moves.moves[moves.count++] = pc::RowMove{5, 25, 4};
    replay.present(grid, &moves);
    expect_shows(replay, grid);
    EXPECT_EQ(replay.terminal().row_text(1, 81, 100), std::string(20, ' '));
    EXPECT_EQ(replay.terminal().row_attrs(10, 81, 100).find("1E"), std::string::npos);
    EXPECT_EQ(replay.terminal().row_text(26), std::string(100, ' '));
}

TEST(FrameWriter, ResizeRepaintsInFull) {
    Replay replay;
    const Grid grid = text_page();
    replay.present(grid);
    replay.terminal().write("\x1b[2J");  // the terminal lost its contents
    replay.writer().resize(pc::vt::TerminalSize{80, 25});
    replay.present(grid);
    expect_shows(replay, grid);
}

TEST(FrameWriter, AsciiStandInsOnOtherLocales) {
    WriterOptions options;
    options.charset = Charset::ascii;
    Replay replay(options);
    const Grid grid = every_character_and_colour();
    const std::string bytes = replay.present(grid);
    for (unsigned char b : bytes) {
        ASSERT_LT(b, 0x80);
    }
    for (int row = 1; row <= pc::PAGE_ROWS; ++row) {
        EXPECT_EQ(replay.terminal().row_text(row), expected_stand_ins(grid, row)) << "row " << row;
    }
}

}  // namespace
}  // namespace test::terminal
