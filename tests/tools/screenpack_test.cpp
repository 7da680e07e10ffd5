#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screenpack/ans_reader.h"
#include "screenpack/ans_writer.h"
#include "screenpack/packed_grid.h"
#include "screenpack/screen_packer.h"

namespace {

using namespace screenpack;
using Bytes = std::vector<std::uint8_t>;

ArtGrid read_ok(const std::string& ans, Encoding encoding = Encoding::automatic) {
    const ReadResult result = read_ans(ans, "art.ans", encoding, pc::code_page_437());
    EXPECT_TRUE(result.ok()) << result.errors.front();
    return result.grid;
}

// The packed image of `rows` (the codes of each row, without its 24), for 25 rows and the 0.
Bytes image_of(const std::vector<Bytes>& rows) {
    Bytes out;
    for (int row = 0; row < ART_ROWS; ++row) {
        if (row < static_cast<int>(rows.size())) {
            out.insert(out.end(), rows[row].begin(), rows[row].end());
        }
        out.push_back(24);
    }
    out.push_back(0);
    return out;
}

Bytes pack(const std::string& ans) {
    return pack_screen(read_ok(ans));
}

TEST(ScreenpackRead, ColoursBoldBlinkAndCursorMoves) {
    const ArtGrid grid = read_ok("\x1b[1;33;44mA\x1b[0;5;31mB\x1b[3CC\r\n\x1b[0mD\x1b[22;37m");
    EXPECT_EQ(cell_at(grid, 0, 0), (ArtCell{'A', 0x1E, true}));
    EXPECT_EQ(cell_at(grid, 1, 0), (ArtCell{'B', 0x84, true}));
    EXPECT_EQ(cell_at(grid, 2, 0), ArtCell{});  // skipped by the cursor: left alone
    EXPECT_EQ(cell_at(grid, 5, 0), (ArtCell{'C', 0x84, true}));
    EXPECT_EQ(cell_at(grid, 0, 1), (ArtCell{'D', 0x07, true}));
}

TEST(ScreenpackRead, Utf8AndCodePage437GiveTheSameCells) {
    const ArtGrid utf8 = read_ok("\xE2\x96\x91\xE2\x96\x88\xE2\x94\x80\xE2\x98\xBA");
    const ArtGrid cp437 = read_ok("\xB0\xDB\xC4\x01");
    EXPECT_EQ(utf8, cp437);
    EXPECT_EQ(cell_at(utf8, 3, 0).ch, 1);
}

// A SAUCE record of `flags` and `width`, titled "Tide", by "Ann" of "Gulls", in "IBM VGA".
std::string sauce_record(std::uint8_t flags, std::uint16_t width = 80, int comments = 0) {
    std::string record = "SAUCE00" + std::string(121, '\0');
    record.replace(7, 4, "Tide");
    record.replace(42, 3, "Ann");
    record.replace(62, 5, "Gulls");
    record.replace(82, 8, "20261221");
    record[94] = record[95] = 1;
    record[96] = static_cast<char>(width & 0xFF);
    record[97] = static_cast<char>(width >> 8);
    record[104] = static_cast<char>(comments);
    record[105] = static_cast<char>(flags);
    record.replace(106, 7, "IBM VGA");
    return record;
}

TEST(ScreenpackRead, TakesTheSauceRecordWithOrWithoutEndOfFileAndComments) {
    const std::string comment = "COMNT" + std::string(64, 'c');
    for (const std::string& file :
         {"Art\x1a" + comment + sauce_record(0x05, 80, 1),
          "Art" + comment + sauce_record(0x05, 80, 1), "Art" + sauce_record(0x05),
          "Art\x1b" + comment + sauce_record(0x05, 80, 1), "Art\x1b" + sauce_record(0x05)}) {
        const ReadResult read = read_ans(file, "art.ans", Encoding::automatic, pc::code_page_437());
        ASSERT_TRUE(read.ok()) << read.errors.front();
        EXPECT_EQ(read.grid, read_ok("Art"));
        ASSERT_TRUE(read.record.has_sauce);
        EXPECT_EQ(qordox::sauce_text(read.record.sauce.title), "Tide");
        EXPECT_EQ(qordox::sauce_text(read.record.sauce.author), "Ann");
        EXPECT_EQ(qordox::sauce_text(read.record.sauce.group), "Gulls");
        EXPECT_EQ(qordox::sauce_text(read.record.sauce.font), "IBM VGA");
        EXPECT_EQ(letter_spacing(read.record.sauce), 9);
        EXPECT_TRUE(read.record.bright_backgrounds) << "the non-blink flag";
    }
    EXPECT_FALSE(
        read_ans("Art\x1a" + sauce_record(0), "a", Encoding::automatic, pc::code_page_437())
            .record.bright_backgrounds);
    EXPECT_FALSE(
        read_ans("Art\x1a", "a", Encoding::automatic, pc::code_page_437()).record.has_sauce);
}

TEST(ScreenpackRead, ColumnEightyWrapsToTheNextRowAsUnderDos) {
    const ArtGrid grid = read_ok(std::string(80, 'x') + "y\r\nz");
    EXPECT_EQ(cell_at(grid, 0, 1).ch, 'y');
    EXPECT_EQ(cell_at(grid, 0, 2).ch, 'z');
    // A full row followed by a line end leaves an empty row, as the renderer draws it.
    EXPECT_EQ(cell_at(read_ok(std::string(80, 'x') + "\r\nz"), 0, 2).ch, 'z');
}

// A piece of art as the editors write it, and the same picture in the plainest codes.
struct SameArt {
    const char* what;
    std::string written;
    std::string plain;
    std::vector<std::string> warnings = {};
    bool bright_backgrounds = false;
};

class ScreenpackReadsAsTheRendererDraws : public ::testing::TestWithParam<SameArt> {};

TEST_P(ScreenpackReadsAsTheRendererDraws, TheSameCellsAsThePlainCodes) {
    const SameArt& c = GetParam();
    const ReadResult read =
        read_ans(c.written, "art.ans", Encoding::automatic, pc::code_page_437());
    ASSERT_TRUE(read.ok()) << c.what << ": " << read.errors.front();
    EXPECT_EQ(read.grid, read_ok(c.plain)) << c.what;
    EXPECT_EQ(read.warnings, c.warnings) << c.what;
    EXPECT_EQ(read.record.bright_backgrounds, c.bright_backgrounds) << c.what;
}

const std::string MAPPED = " drawn in colours the PC does not have, shown in the nearest of its 16";

INSTANTIATE_TEST_SUITE_P(
    Codes, ScreenpackReadsAsTheRendererDraws,
    ::testing::Values(
        SameArt{"mode codes at the top", "\x1b[?7h\x1b[7h\x1b[=7h\x1b[?25l\x1b[?7lA\x1b[?25h", "A"},
        SameArt{"an unknown mode",
                "\x1b[?1049hA",
                "A",
                {"art.ans:1:1: warning: mode code ESC[?1049h ignored"}},
        SameArt{"resets of one attribute", "\x1b[1;5;7;33;44mA\x1b[22;25;27;39;49mB",
                "\x1b[1;5;34;43mA\x1b[0mB"},
        SameArt{"bright foregrounds", "\x1b[93mA\x1b[32mB", "\x1b[1;33mA\x1b[0;32mB"},
        SameArt{"reverse keeps the foreground's intensity", "\x1b[1;33;44;7mA", "\x1b[1;34;43mA"},
        SameArt{"conceal", "\x1b[31;44;8mA\x1b[28mB", "\x1b[34;44mA\x1b[0;31;44mB"},
        SameArt{"erase codes draw nothing", "AB\x1b[K\x1b[0K\x1b[1K\x1b[2K\x1b[J\x1b[0JC", "ABC"},
        SameArt{"clear screen", "AB\x1b[2JC", "C"},
        SameArt{"clear screen forgets the rows below too", "A\r\nB\x1b[2J\x1b[3HC", "\r\n\r\nC"},
        SameArt{"save and restore", "\x1b[sAB\x1b[u\x1b[BC", "AB\r\nC"},
        SameArt{"cursor codes with and without counts", "\x1b[3;5HA\x1b[AB\x1b[2DC\x1b[0CD",
                "\r\n\x1b[4CCBD\r\n\x1b[4CA"},
        SameArt{"a lone CR and tabs", "A\rB\tC", "AB\x1b[8CC"},
        SameArt{"cursor forward to column 80 wraps at the next character", "\x1b[99CX", "\r\nX"},
        SameArt{"NUL bytes",
                std::string("A\0B\0\0", 5),
                "A B  ",
                {"art.ans:1:2: warning: 3 NUL bytes, shown as blanks; the first here"}},
        SameArt{"the 16 colours as 256-colour codes", "\x1b[38;5;9;48;5;4mA", "\x1b[1;31;44mA"},
        SameArt{"256 colours",
                "A\x1b[38;5;196mB\x1b[48;5;21mC\x1b[0mD",
                "A\x1b[31mB\x1b[44mC\x1b[0mD",
                {"art.ans:1:2: warning: 2 cells" + MAPPED + "; the first here"}},
        SameArt{"24-bit colours",
                "\x1b[38;2;250;250;80mA\x1b[38:2::170:0:0mB",
                "\x1b[1;33mA\x1b[0;31mB",
                {"art.ans:1:1: warning: a cell is drawn in a colour the PC does not have, "
                 "shown in the nearest of its 16"}},
        SameArt{"PabloDraw's colours", "\x1b[1;255;255;85t\x1b[0;0;0;170tA", "\x1b[1;33;44mA"},
        SameArt{"dim, italic, underline and strike-through",
                "\x1b[4;31mA\x1b[2;3;9mB",
                "\x1b[31mAB",
                {"art.ans:1:1: warning: 2 SGR codes for dim, italic, underline or "
                 "strike-through ignored: a VGA colour screen has none; the first here"}},
        SameArt{"an unknown SGR code",
                "\x1b[6;31mA",
                "\x1b[31mA",
                {"art.ans:1:1: warning: SGR 6 in ESC[6;31m ignored: not a code of the PC's "
                 "colours"}},
        SameArt{"OSC links",
                "\x1b]8;;https://example.org\x07link\x1b]8;;\x1b\\",
                "link",
                {"art.ans:1:1: warning: 2 OSC sequences (a terminal's titles or links), "
                 "skipped; the first here"}},
        SameArt{"terminal art in UTF-8 with a link",
                "\x1b]8;;https://example.org\x07\xE2\x96\x88\x1b]8;;\x07",
                "\xDB",
                {"art.ans:1:1: warning: 2 OSC sequences (a terminal's titles or links), "
                 "skipped; the first here"}},
        SameArt{"columns and rows as terminals set them",
                "\x1b[3;9HA\x1b[5GB\x1b[7`C\x1b[2dD\x1b[GE\x1b[dF",
                "\x1b[1CF\r\nE\x1b[6CD\r\n\x1b[4CB\x1b[1CC\x1b[1CA"},
        SameArt{"the start of a line below and above", "\x1b[3;9HA\x1b[EB\x1b[2FC\x1b[0ED",
                "\r\nC\r\nD\x1b[7CA\r\nB"},
        SameArt{"reports draw nothing", "\x1b[6nA\x1b[5n\x1b[?6n\x1b[cB\x1b[>0c", "AB"},
        SameArt{"ANSI music",
                "A\x1b[MFT120O3L8CDE\x0e"
                "B\x1b[N"
                "CC\x0e"
                "C",
                "ABC",
                {"art.ans:1:2: warning: 2 pieces of ANSI music (ESC[M...^N) skipped; the first "
                 "here"}},
        SameArt{"a sequence cut short by the end",
                "A\x1b[25",
                "A",
                {"art.ans:1:2: warning: escape sequence ESC[25 cut short by the end of the art, "
                 "dropped"}},
        SameArt{"music cut short by the end",
                "A\x1b[MFCDE",
                "A",
                {"art.ans:1:2: warning: escape sequence ESC[MFCDE cut short by the end of the art, "
                 "dropped"}},
        SameArt{"an OSC cut short by the end",
                "A\x1b]8;;http",
                "A",
                {"art.ans:1:2: warning: escape sequence ESC]8;;http cut short by the end of the "
                 "art, dropped"}},
        SameArt{"bright backgrounds", "\x1b[101mA", "\x1b[5;41mA", {}, true},
        SameArt{"iCE colours switched on", "\x1b[?33h\x1b[5;41mA", "\x1b[5;41mA", {}, true},
        SameArt{"iCE colours switched on and off", "\x1b[?33h\x1b[5;41mA\x1b[?33l",
                "\x1b[5;41mA"}));

TEST(ScreenpackRead, ShowsA25RowWindowOfTallArt) {
    std::string art;
    for (int row = 1; row <= 40; ++row) {
        art += "row " + std::to_string(row) + "\r\n";
    }
    const ReadResult top = read_ans(art, "art.ans", Encoding::automatic, pc::code_page_437());
    ASSERT_TRUE(top.ok());
    EXPECT_EQ(top.height, 40);
    EXPECT_EQ(cell_at(top.grid, 4, 24).ch, '2');
    const ReadResult lower = read_ans(art, "art.ans", Encoding::automatic, pc::code_page_437(), 16);
    EXPECT_EQ(cell_at(lower.grid, 4, 0).ch, '1');
    EXPECT_EQ(cell_at(lower.grid, 5, 0).ch, '6');
    EXPECT_EQ(cell_at(lower.grid, 5, 24).ch, '0');
    const ReadResult bottom = read_ans(art, "a", Encoding::automatic, pc::code_page_437(), 30);
    EXPECT_EQ(cell_at(bottom.grid, 5, 10).ch, '0');
    EXPECT_FALSE(cell_at(bottom.grid, 0, 11).written) << "past the art's last row";
}

TEST(ScreenpackRead, TakesNulAndDelAsTheRendererShowsThem) {
    const ArtGrid grid = read_ok(std::string("\x7f\0", 2), Encoding::code_page);
    EXPECT_EQ(cell_at(grid, 0, 0), (ArtCell{127, 0x07, true}));
    EXPECT_EQ(cell_at(grid, 1, 0), (ArtCell{' ', 0x07, true}));
}

struct ReadFailure {
    const char* what;
    std::string ans;
    std::string message;
};

class ScreenpackReadFailure : public ::testing::TestWithParam<ReadFailure> {};

TEST_P(ScreenpackReadFailure, ReportsFileLineAndWhatIsWrong) {
    const ReadResult result =
        read_ans(GetParam().ans, "art.ans", Encoding::automatic, pc::code_page_437());
    ASSERT_FALSE(result.ok()) << GetParam().what;
    EXPECT_EQ(result.errors.front(), GetParam().message) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Refused, ScreenpackReadFailure,
    ::testing::Values(
        ReadFailure{"a cursor position past column 80", "ok\r\n\x1b[2;81Hx",
                    "art.ans:2:1: the art is wider than 80 columns: ESC[2;81H moves to column 81"},
        ReadFailure{"a SAUCE record of 132 columns", "x\x1a" + sauce_record(0, 132),
                    "art.ans: the art is 132 columns wide, as its SAUCE record says; the "
                    "screen has 80"},
        ReadFailure{"an unknown sequence", "\x1b[2S",
                    "art.ans:1:1: unsupported escape sequence ESC[2S"},
        ReadFailure{"a private sequence that sets no mode", "\x1b[?2S",
                    "art.ans:1:1: unsupported escape sequence ESC[?2S"},
        ReadFailure{"an escape without [",
                    "\x1b"
                    "c",
                    "art.ans:1:1: unsupported escape sequence ESC c: ESC not followed by ["},
        ReadFailure{"a sequence broken by a byte it cannot hold", "x\x1b[1;3\x01x",
                    "art.ans:1:2: unfinished escape sequence ESC[1;3^A"},
        ReadFailure{"a long sequence named by its start", "\x1b[" + std::string(40, '1') + "S",
                    "art.ans:1:1: unsupported escape sequence ESC[" + std::string(23, '1') + "..."},
        ReadFailure{"a column past 80", "\x1b[81G",
                    "art.ans:1:1: the art is wider than 80 columns: ESC[81G moves to column 81"},
        ReadFailure{"a character code page 437 lacks", "\n\xE2\x82\xAC",
                    "art.ans:2:1: character U+20AC '\xE2\x82\xAC' is not in code page 437"},
        ReadFailure{"its column counted in characters, escapes and tabs as written",
                    "\n\x1b[1m\t\xE2\x96\x91\xE2\x82\xAC",
                    "art.ans:2:7: character U+20AC '\xE2\x82\xAC' is not in code page 437"},
        ReadFailure{"art past the last row a canvas holds", "\x1b[9999H\x1b[5Bx",
                    "art.ans:1:12: the art goes on past row 10000"}));

// A row filled to its last column, then a line end: in UTF-8 terminal art the line end closes
// that row, as a terminal's pending wrap does; code page 437 and plain ASCII art wrap at once,
// as the renderer reads them, so the line end leaves an empty row.
TEST(ScreenpackRead, ALineEndAfterAFullRowAddsARowOnlyInCodePage437) {
    struct Case {
        const char* name;
        std::string full_row;  // 80 columns
        const char* line_end;
        Encoding encoding;
        int next_row;  // the row where the text after the line end lands
    };
    const std::string shade_utf8 = "\xE2\x96\x91";
    std::string utf8_row;
    for (int col = 0; col < ART_COLS; ++col) {
        utf8_row += shade_utf8;
    }
    const std::string cp437_row(ART_COLS, '\xB0');
    const Case cases[] = {
        {"UTF-8, CR LF", utf8_row, "\r\n", Encoding::automatic, 1},
        {"UTF-8, LF", utf8_row, "\n", Encoding::automatic, 1},
        {"ASCII", std::string(ART_COLS, '='), "\r\n", Encoding::automatic, 2},
        {"code page 437, CR LF", cp437_row, "\r\n", Encoding::automatic, 2},
        {"code page 437, LF", cp437_row, "\n", Encoding::code_page, 2},
    };
    for (const Case& c : cases) {
        const ArtGrid grid = read_ok(c.full_row + c.line_end + "X" + c.line_end, c.encoding);
        EXPECT_EQ(cell_at(grid, 0, c.next_row).ch, 'X') << c.name;
        EXPECT_EQ(cell_at(grid, ART_COLS - 1, 0).ch,
                  c.full_row == cp437_row || c.full_row == utf8_row ? 0xB0 : '=')
            << c.name;
    }
}

TEST(ScreenpackRead, RefusesControlCharactersInUtf8Art) {
    const ReadResult result =
        read_ans("\xE2\x96\x91\x07", "art.ans", Encoding::utf8, pc::code_page_437());
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.errors.front(), "art.ans:1:2: control character 07 in the art");
}

TEST(ScreenpackRead, ReportsEachKindOfErrorOnceWithItsCountAndFirstPlace) {
    const ReadResult result =
        read_ans("\x1b[2SA\xE2\x82\xAC\r\n\x1b[5L\x1b[1;99H\xE2\x82\xAC\x1b[6X", "art.ans",
                 Encoding::utf8, pc::code_page_437());
    EXPECT_EQ(result.errors,
              (std::vector<std::string>{
                  "art.ans:1:1: 3 unsupported escape sequences; the first here: ESC[2S",
                  "art.ans:1:6: 2 characters not in code page 437; the first here",
                  "art.ans:2:5: the art is wider than 80 columns: ESC[1;99H moves to column 99",
              }));
}

TEST(ScreenpackPack, ColourCodesOnlyWhereTheColourChanges) {
    EXPECT_EQ(pack("\x1b[1;33;44mHi\x1b[1;33mo\x1b[0;32m!\x1b[0;5;32m?"),
              image_of({{14, 17, 'H', 'i', 'o', 2, 16, '!', 27, '?'}}));
}

TEST(ScreenpackPack, RunsBecomeCodes25And26) {
    EXPECT_EQ(pack("\x1b[37mAAA\x1b[44m     \x1b[37;40mBBBB\x01"),
              image_of({{7, 'A', 'A', 'A', 17, 25, 4, 16, 26, 3, 'B', 26, 0, 1}}));
}

TEST(ScreenpackPack, WrittenBlanksKeepTheirColourSkippedCellsTakeAnyForeground) {
    EXPECT_EQ(pack("\x1b[1;33;44mX\x1b[0;44m  \x1b[1;33;44mY"),
              image_of({{14, 17, 'X', 7, 25, 1, 14, 'Y'}}));
    EXPECT_EQ(pack("\x1b[1;33mX\x1b[3CY"), image_of({{14, 'X', 25, 2, 'Y'}}));
}

TEST(ScreenpackPack, RowsStopAtTheirLastCellThatTheClearDoesNotShow) {
    // Trailing blanks on black are not drawn; cells skipped inside a row are blanks on black.
    EXPECT_EQ(pack("\r\n\x1b[31mA\x1b[5CB    \r\n\x1b[44m  \x1b[0m   "),
              image_of({{}, {4, 'A', 25, 4, 'B'}, {17, 25, 1}}));
}

TEST(ScreenpackPack, ReportsCellsAndRows) {
    PackFigures figures;
    pack_screen(read_ok("\r\n\r\nab\r\n\r\n\x1b[41m \r\n"), &figures);
    EXPECT_EQ(figures.cells, 3u);
    EXPECT_EQ(figures.first_row, 3);
    EXPECT_EQ(figures.last_row, 5);
}

TEST(ScreenpackPack, AnEmptyPictureIs25NewLinesAndTheZero) {
    EXPECT_EQ(pack(""), image_of({}));
    EXPECT_EQ(pack("").size(), 26u);
}

TEST(ScreenpackUnpack, ExpandsWithTheProgramsExpander) {
    const ArtGrid grid = unpack_to_grid({14, 17, 25, 2, 26, 1, 219, 24, 66});
    EXPECT_EQ(cell_at(grid, 0, 0), (ArtCell{' ', 0x1E, true}));
    EXPECT_EQ(cell_at(grid, 4, 0), (ArtCell{219, 0x1E, true}));
    EXPECT_EQ(cell_at(grid, 5, 0), ArtCell{});  // past the row's end: never written
    EXPECT_EQ(cell_at(grid, 0, 1), (ArtCell{'B', 0x1E, true}));
}

TEST(ScreenpackWrite, WritesColoursCursorMovesAndRowEnds) {
    const ArtGrid grid = unpack_to_grid(image_of({{14, 17, 'H', 25, 5, 16, 'i'}, {}, {7, 177}}));
    const WriteResult cp437 = write_ans(grid, pc::code_page_437(), false);
    EXPECT_EQ(cp437.ans,
              "\x1b[0m\x1b[0;1;33;44mH      \x1b[0;1;33;40mi\r\n\r\n\x1b[0;37;40m\xB1\r\n\x1b[0m");
    EXPECT_EQ(write_ans(grid, pc::code_page_437(), true).ans,
              "\x1b[0m\x1b[0;1;33;44mH      \x1b[0;1;33;40mi\r\n\r\n\x1b[0;37;40m\xE2\x96\x92\r\n"
              "\x1b[0m");
}

TEST(ScreenpackWrite, MovesTheCursorOverCellsNeverWrittenAndLetsFullRowsWrap) {
    ArtGrid grid;
    cell_at(grid, 0, 0) = ArtCell{'a', 0x0F, true};
    cell_at(grid, 79, 0) = ArtCell{'z', 0x0F, true};
    cell_at(grid, 0, 1) = ArtCell{'b', 0x0F, true};
    EXPECT_EQ(write_ans(grid, pc::code_page_437(), false).ans,
              "\x1b[0m\x1b[0;1;37;40ma\x1b[78Cz"
              "b\r\n\x1b[0m");
}

TEST(ScreenpackWrite, RefusesCharactersThatAViewerTakesAsControls) {
    const ArtGrid grid = unpack_to_grid(image_of({{15, 'a', 26, 0, 27}}));
    EXPECT_EQ(write_ans(grid, pc::code_page_437(), false).error,
              "row 1, column 2 holds character 27, which this .ans cannot hold (write it as "
              "UTF-8)");
    EXPECT_EQ(write_ans(grid, pc::code_page_437(), true).error, "");
}

TEST(ScreenpackWrite, KeepsTheSauceRecordAndSaysWhatBit7Means) {
    const std::string sauce_art = "\x1b[5;41mA\x1a" + sauce_record(0x05);
    struct Case {
        const char* what;
        std::string art;
        std::string starts;
    };
    for (const Case& c : {Case{"iCE by its SAUCE record", sauce_art, "[0m"},
                          Case{"iCE by a mode code", "[?33h[5;41mA", "[?33h[0m"},
                          Case{"a SAUCE record's iCE flag turned off",
                               "[5;41mA[?33l" + sauce_record(0x05), "[?33l[0m"},
                          Case{"blink", "[5;41mA", "[0m"}}) {
        const ReadResult read =
            read_ans(c.art, "art.ans", Encoding::automatic, pc::code_page_437());
        ASSERT_TRUE(read.ok()) << c.what;
        const WriteResult written = write_ans(read.grid, pc::code_page_437(), false, read.record);
        EXPECT_EQ(written.ans.substr(0, c.starts.size()), c.starts) << c.what;
        const ReadResult back =
            read_ans(written.ans, "back.ans", Encoding::automatic, pc::code_page_437());
        EXPECT_EQ(back.record, read.record) << c.what;
        EXPECT_EQ(back.grid, read.grid) << c.what;
    }
    const WriteResult written =
        write_ans(read_ok(sauce_art), pc::code_page_437(), false,
                  read_ans(sauce_art, "a", Encoding::automatic, pc::code_page_437()).record);
    EXPECT_EQ(written.ans.substr(written.ans.size() - 129, 8),
              "\x1a"
              "SAUCE00");
    EXPECT_NE(written.ans.find("A\r\n"), std::string::npos) << "rows end with CR LF";
}

TEST(ScreenpackWrite, ArtThatHoldsTheSauceIdReadsBackWithoutARecord) {
    // "SAUCE00" where a record would start, 128 bytes from the end of the art written.
    for (std::size_t after = 110; after <= 120; ++after) {
        const std::string art = "SAUCE00" + std::string(after, 'x');
        const ArtGrid grid = read_ok(art);
        const WriteResult written = write_ans(grid, pc::code_page_437(), false);
        const ReadResult back =
            read_ans(written.ans, "back.ans", Encoding::automatic, pc::code_page_437());
        ASSERT_TRUE(back.ok()) << back.errors.front();
        EXPECT_FALSE(back.record.has_sauce) << after;
        EXPECT_EQ(back.grid, grid) << after;
    }
}

// A full row, an empty row, then text: written back in either encoding, it reads back the same,
// in UTF-8 as terminal art (a line end after every row) and in code page 437 as scene art.
TEST(ScreenpackRoundTrip, AFullRowThenAnEmptyRow) {
    std::string full_row;
    for (int col = 0; col < ART_COLS; ++col) {
        full_row += "\xE2\x96\x91";  // a light shade, beyond ASCII in UTF-8
    }
    const Bytes image = pack(full_row + "\r\n\r\nX\r\n");
    for (bool utf8 : {false, true}) {
        const WriteResult back = write_ans(unpack_to_grid(image), pc::code_page_437(), utf8);
        ASSERT_EQ(back.error, "");
        EXPECT_EQ(pack_screen(read_ok(back.ans, utf8 ? Encoding::utf8 : Encoding::code_page)),
                  image)
            << (utf8 ? "UTF-8" : "code page 437");
    }
}

// Art -> image -> the program's screen -> art -> image gives the first image again.
TEST(ScreenpackRoundTrip, ThroughBothDirectionsInBothEncodings) {
    const std::string art =
        "\x1b[0;1;31m\xE2\x96\x88\xE2\x96\x88\x1b[0;34;47m  \xE2\x94\x82\x1b[5m!\x1b[10C\x1b[0;36m"
        "\xE2\x86\x91\xE2\x86\x93\r\n\r\n" +
        std::string(80, '=') + "\x1b[44m    \x1b[0m\r\n";
    const Bytes image = pack(art);
    for (bool utf8 : {false, true}) {
        const WriteResult back = write_ans(unpack_to_grid(image), pc::code_page_437(), utf8);
        ASSERT_EQ(back.error, "");
        EXPECT_EQ(pack_screen(read_ok(back.ans, utf8 ? Encoding::utf8 : Encoding::code_page)),
                  image)
            << (utf8 ? "UTF-8" : "code page 437");
    }
}

}  // namespace
