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
    const ReadResult result = read_ans(ans, "art.ans", encoding);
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

TEST(ScreenpackRead, IgnoresTheSauceRecordAndWhatFollowsEndOfFile) {
    std::string sauce = "SAUCE00" + std::string(121, ' ');
    sauce[104] = 1;  // one comment line
    const std::string comment = "COMNT" + std::string(64, 'c');
    EXPECT_EQ(read_ok("Art\x1a" + comment + sauce), read_ok("Art"));
    EXPECT_EQ(read_ok("Art" + comment + sauce), read_ok("Art"));
}

TEST(ScreenpackRead, ColumnEightyWrapsToTheNextRowAsUnderDos) {
    const ArtGrid grid = read_ok(std::string(80, 'x') + "y\r\nz");
    EXPECT_EQ(cell_at(grid, 0, 1).ch, 'y');
    EXPECT_EQ(cell_at(grid, 0, 2).ch, 'z');
}

struct ReadFailure {
    const char* what;
    std::string ans;
    std::string message;
};

class ScreenpackReadFailure : public ::testing::TestWithParam<ReadFailure> {};

TEST_P(ScreenpackReadFailure, ReportsFileLineAndWhatIsWrong) {
    const ReadResult result = read_ans(GetParam().ans, "art.ans", Encoding::automatic);
    ASSERT_FALSE(result.ok()) << GetParam().what;
    EXPECT_EQ(result.errors.front(), GetParam().message) << GetParam().what;
}

const std::string PALETTE =
    "16 foregrounds (SGR 30-37, 90-97, or 1 for bright), 8 backgrounds (SGR 40-47) and blink "
    "(SGR 5)";

std::string rows(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += "row\r\n";
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Refused, ScreenpackReadFailure,
    ::testing::Values(
        ReadFailure{"a 26th row", rows(25) + "x",
                    "art.ans:26:1: the art does not fit: it goes on past row 25"},
        ReadFailure{"a full 25th row and one more cell", rows(24) + std::string(81, 'x'),
                    "art.ans:25:81: the art does not fit: it goes on past row 25"},
        ReadFailure{"256 colours", "ok\r\n\x1b[38;5;200mx",
                    "art.ans:2:1: ESC[38;5;200m is a 256-colour code, but the art has 16 colours: "
                    "use " +
                        PALETTE},
        ReadFailure{"a 256-colour background after a bold", "ok\x1b[1;48;5;5mx",
                    "art.ans:1:3: ESC[1;48;5;5m is a 256-colour code, but the art has 16 colours: "
                    "use " +
                        PALETTE},
        ReadFailure{"24-bit colour", "\x1b[38;2;255;5;5mx",
                    "art.ans:1:1: ESC[38;2;255;5;5m is a 24-bit colour code, but the art has 16 "
                    "colours: use " +
                        PALETTE},
        ReadFailure{"24-bit colour with colons", "\x1b[48:2::5:5:5mx",
                    "art.ans:1:1: ESC[48:2::5:5:5m is a 24-bit colour code, but the art has 16 "
                    "colours: use " +
                        PALETTE},
        ReadFailure{"a bright background", "\x1b[104mx",
                    "art.ans:1:1: SGR 104 in ESC[104m is not in the format: it holds " + PALETTE},
        ReadFailure{"saving the cursor", "\x1b[s",
                    "art.ans:1:1: unsupported escape sequence ESC[s"},
        ReadFailure{"a private mode", "\x1b[?33h",
                    "art.ans:1:1: unsupported escape sequence ESC[?33h"},
        ReadFailure{"an escape without [",
                    "\x1b"
                    "c",
                    "art.ans:1:1: unsupported escape sequence: ESC not followed by ["},
        ReadFailure{"a cut escape", "x\x1b[1;3", "art.ans:1:2: unfinished escape sequence"},
        ReadFailure{"a character code page 437 lacks", "\n\xE2\x82\xAC",
                    "art.ans:2:1: character U+20AC '\xE2\x82\xAC' is not in code page 437"},
        ReadFailure{"its column counted in characters, escapes and tabs as written",
                    "\n\x1b[1m\t\xE2\x96\x91\xE2\x82\xAC",
                    "art.ans:2:7: character U+20AC '\xE2\x82\xAC' is not in code page 437"},
        ReadFailure{"a NUL", std::string("a\0b", 3),
                    "art.ans:1:2: control character 00 in the art"}));

TEST(ScreenpackRead, RefusesControlCharactersInUtf8Art) {
    const ReadResult result = read_ans("\xE2\x96\x91\x07", "art.ans", Encoding::utf8);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.errors.front(), "art.ans:1:2: control character 07 in the art");
}

TEST(ScreenpackRead, ReportsEveryErrorWithItsPlace) {
    const ReadResult result =
        read_ans("\x1b[38;5;9mA\x1b[5mB\r\n\x1b[uC\x1b[104m", "art.ans", Encoding::cp437);
    EXPECT_EQ(result.errors,
              (std::vector<std::string>{
                  "art.ans:1:1: ESC[38;5;9m is a 256-colour code, but the art has 16 colours: "
                  "use " +
                      PALETTE,
                  "art.ans:2:1: unsupported escape sequence ESC[u",
                  "art.ans:2:5: SGR 104 in ESC[104m is not in the format: it holds " + PALETTE,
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
    const WriteResult cp437 = write_ans(grid, false);
    EXPECT_EQ(cp437.ans,
              "\x1b[0m\x1b[0;1;33;44mH      \x1b[0;1;33;40mi\r\n\r\n\x1b[0;37;40m\xB1\r\n\x1b[0m");
    EXPECT_EQ(write_ans(grid, true).ans,
              "\x1b[0m\x1b[0;1;33;44mH      \x1b[0;1;33;40mi\r\n\r\n\x1b[0;37;40m\xE2\x96\x92\r\n"
              "\x1b[0m");
}

TEST(ScreenpackWrite, MovesTheCursorOverCellsNeverWrittenAndLetsFullRowsWrap) {
    ArtGrid grid;
    cell_at(grid, 0, 0) = ArtCell{'a', 0x0F, true};
    cell_at(grid, 79, 0) = ArtCell{'z', 0x0F, true};
    cell_at(grid, 0, 1) = ArtCell{'b', 0x0F, true};
    EXPECT_EQ(write_ans(grid, false).ans,
              "\x1b[0m\x1b[0;1;37;40ma\x1b[78Cz"
              "b\r\n\x1b[0m");
}

TEST(ScreenpackWrite, RefusesCharactersThatAViewerTakesAsControls) {
    const ArtGrid grid = unpack_to_grid(image_of({{15, 'a', 26, 0, 27}}));
    EXPECT_EQ(write_ans(grid, false).error,
              "row 1, column 2 holds character 27, which this .ans cannot hold (write it as "
              "UTF-8)");
    EXPECT_EQ(write_ans(grid, true).error, "");
}

// Art -> image -> the program's screen -> art -> image gives the first image again.
TEST(ScreenpackRoundTrip, ThroughBothDirectionsInBothEncodings) {
    const std::string art =
        "\x1b[0;1;31m\xE2\x96\x88\xE2\x96\x88\x1b[0;34;47m  \xE2\x94\x82\x1b[5m!\x1b[10C\x1b[0;36m"
        "\xE2\x86\x91\xE2\x86\x93\r\n\r\n" +
        std::string(80, '=') + "\x1b[44m    \x1b[0m\r\n";
    const Bytes image = pack(art);
    for (bool utf8 : {false, true}) {
        const WriteResult back = write_ans(unpack_to_grid(image), utf8);
        ASSERT_EQ(back.error, "");
        EXPECT_EQ(pack_screen(read_ok(back.ans, utf8 ? Encoding::utf8 : Encoding::cp437)), image)
            << (utf8 ? "UTF-8" : "code page 437");
    }
}

}  // namespace
