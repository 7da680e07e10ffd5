// The field's other formats, each read into the same cells as the same picture in plain ANSI
// codes; their errors; and which format a file is taken to be in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art_format_fixtures.h"
#include "screenpack/ans_reader.h"
#include "screenpack/art_format.h"

namespace {

using namespace screenpack;
using namespace test::art;

const std::string NO_FONT(4096, '\0');
const std::string FONT_WARNING =
    ": warning: the art's own font (256 characters of 8x16) is not kept: the screen shows code "
    "page 437's glyphs";

// Two rows: a title in yellow on blue, a row of shades in white on bright red.
std::vector<Cell> harbour_cells(std::uint8_t shade_attr = 0xCF) {
    std::vector<Cell> shades;
    for (int col = 0; col < 80; ++col) {
        shades.push_back({static_cast<std::uint8_t>(0xB0 + col % 3), shade_attr});
    }
    return rows_of({row_of("Harbour lights", 0x1E), shades});
}
// The same in ANSI codes (with bright backgrounds, 5 is a bright background).
std::string harbour_plain(const std::string& shade_sgr = "\x1b[0;1;5;37;41m") {
    std::string shades;
    for (int col = 0; col < 80; ++col) {
        shades += static_cast<char>(0xB0 + col % 3);
    }
    return "\x1b[1;33;44mHarbour lights\x1b[0m" + std::string(66, ' ') + shade_sgr + shades;
}

struct FormatCase {
    const char* what;
    std::string file_name;
    std::string bytes;
    std::string plain;
    bool bright_backgrounds;
    std::vector<std::string> warnings = {};
};

class ArtFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(ArtFormats, ReadAsThePlainCodesOfTheSamePicture) {
    const FormatCase& c = GetParam();
    const ReadResult read =
        read_art(c.bytes, c.file_name, Encoding::automatic, pc::code_page_437());
    ASSERT_TRUE(read.ok()) << c.what << ": " << read.errors.front();
    const ReadResult plain =
        read_ans(c.plain, "plain.ans", Encoding::code_page, pc::code_page_437());
    ASSERT_TRUE(plain.ok()) << c.what << ": " << plain.errors.front();
    EXPECT_EQ(read.grid, plain.grid) << c.what;
    EXPECT_EQ(read.record.bright_backgrounds, c.bright_backgrounds) << c.what;
    EXPECT_EQ(read.warnings, c.warnings) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ArtFormats,
    ::testing::Values(
        FormatCase{"XBin, compressed, with the VGA's palette", "harbour.xb",
                   xbin(harbour_cells(), true, true, vga_dac_palette()), harbour_plain(), true},
        FormatCase{"XBin, plain cells, blinking", "harbour.xb",
                   xbin(harbour_cells(0x8F), false, false), harbour_plain("\x1b[0;1;5;37;40m"),
                   false},
        FormatCase{"XBin with a font",
                   "harbour.xb",
                   xbin(harbour_cells(), true, true, "", std::string(4096, '\x55')),
                   harbour_plain(),
                   true,
                   {"harbour.xb" + FONT_WARNING}},
        FormatCase{"XBin named by its SAUCE record", "harbour.ans",
                   xbin(harbour_cells(), false, true) + "\x1a" + sauce(6, 0), harbour_plain(),
                   true},
        FormatCase{"BinaryText 80 wide by its SAUCE record", "harbour.bin",
                   pairs(harbour_cells()) + "\x1a" + sauce(5, 40, 80, 0x01), harbour_plain(), true},
        FormatCase{"ArtWorx ADF",
                   "harbour.adf",
                   artworx(harbour_cells(), vga_dac_palette(), NO_FONT),
                   harbour_plain(),
                   true,
                   {"harbour.adf" + FONT_WARNING}},
        FormatCase{"iCE Draw IDF with runs",
                   "harbour.idf",
                   icedraw(harbour_cells(0x4F), vga_dac_palette(), NO_FONT),
                   harbour_plain("\x1b[0;1;37;41m"),
                   false,
                   {"harbour.idf" + FONT_WARNING}},
        FormatCase{
            "TundraDraw: colours, a position, a wrap", "harbour.tnd",
            tundra("\x06H" + tundra_colour(255, 255, 85) + tundra_colour(0, 0, 170) + "arbour" +
                   tundra_position(1, 78) + "\x02W" + tundra_colour(255, 255, 255) + "ave"),
            "\x1b[1;33;44mHarbour\r\n\x1b[78C\x1b[37mWa\x1b[1mve", false},
        FormatCase{"TundraDraw's colours mapped to the nearest",
                   "harbour.tnd",
                   tundra("\x06H" + tundra_colour(250, 240, 90) + tundra_colour(240, 90, 90) + "i"),
                   "\x1b[1;33;5;41mHi",
                   true,
                   {"harbour.tnd: warning: 2 cells drawn in colours the PC does not have, shown "
                    "in the nearest of its 16"}},
        FormatCase{"PCBoard's colour codes, @CLS@ and @POS", "harbour.pcb",
                   "junk\r\n@CLS@@X1EHarbour@X07 lights\r\n@X4Fbright@POS:20@here@",
                   "\x1b[1;33;44mHarbour\x1b[0m lights\r\n\x1b[1;37;41mbright\x1b[13Chere@", false},
        FormatCase{"PCBoard's bright backgrounds, in either case", "harbour.pcb", "@XCEH@Xcei",
                   "\x1b[1;33;5;41mHi", true},
        FormatCase{"Avatar/0's codes", "harbour.avt",
                   "junk\x0c\x16\x01\x1eHi\x19\xdb\x03\x16\x08\x03\x05X\x16\x01\x4f\x16\x02"
                   "B\x16\x03\x16\x05\x16\x05!",
                   "\x1b[1;33;44mHi\xdb\xdb\xdb\r\n\x1b[4C\x1b[0;1;5;37;41m!\r\n\x1b[4C"
                   "\x1b[0;1;33;44mX\x1b[0;1;5;37;41mB",
                   false}));

TEST(ArtFormats, TallArtShowsTheWindowAsked) {
    std::vector<std::vector<Cell>> rows;
    for (int row = 1; row <= 30; ++row) {
        rows.push_back(row_of("row " + std::to_string(row), 0x0F));
    }
    const ReadResult read = read_art(xbin(rows_of(rows), true, false), "tall.xb",
                                     Encoding::automatic, pc::code_page_437(), 6);
    ASSERT_TRUE(read.ok()) << read.errors.front();
    EXPECT_EQ(read.height, 30);
    EXPECT_EQ(read.grid[4].ch, '6') << "the window starts at row 6";
    EXPECT_EQ(read.grid[24 * 80 + 5].ch, '0') << "and ends at row 30";
}

TEST(ArtFormats, AnArtsOwnPaletteIsShownInTheNearestColours) {
    std::string palette = vga_dac_palette();
    palette.replace(3, 3, std::string{63, 0, 0});  // colour 1, blue, is a full red
    std::vector<Cell> cells = {{'A', 0x01}, {'B', 0x07}};
    cells.resize(80, Cell{' ', 0x07});
    const ReadResult read = read_art(xbin(cells, false, false, palette), "red.xb",
                                     Encoding::automatic, pc::code_page_437());
    ASSERT_TRUE(read.ok()) << read.errors.front();
    EXPECT_EQ(read.grid[0].attr, 0x04) << "red";
    EXPECT_EQ(read.grid[1].attr, 0x07);
    ASSERT_TRUE(read.palette.has_value());
    EXPECT_EQ((*read.palette)[1], (pc::Rgb{255, 0, 0}));
    EXPECT_EQ(read.warnings, (std::vector<std::string>{
                                 "red.xb: warning: 1 cell drawn in colours the PC does not "
                                 "have, shown in the nearest of its 16 (the art's own palette)"}));
}

struct FormatError {
    const char* what;
    std::string file_name;
    std::string bytes;
    std::string error;
};

class ArtFormatErrors : public ::testing::TestWithParam<FormatError> {};

TEST_P(ArtFormatErrors, AreOneLineNamingTheFile) {
    const FormatError& c = GetParam();
    const ReadResult read =
        read_art(c.bytes, c.file_name, Encoding::automatic, pc::code_page_437());
    EXPECT_EQ(read.errors, std::vector<std::string>{c.error}) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Refused, ArtFormatErrors,
    ::testing::Values(
        FormatError{"BinaryText without a SAUCE record is 160 wide", "wide.bin",
                    pairs(harbour_cells()),
                    "wide.bin: the art is 160 columns wide; the screen has 80"},
        FormatError{"a wide XBin", "wide.xb",
                    "XBIN\x1a" + u16(132) + u16(2) + std::string("\x10\x00", 2),
                    "wide.xb: the art is 132 columns wide; the screen has 80"},
        FormatError{"a TundraDraw position past column 80", "wide.tnd",
                    tundra(tundra_position(0, 100) + "x"),
                    "wide.tnd: the art is 101 columns wide; the screen has 80"},
        FormatError{"an XBin too tall to read", "tall.xb",
                    "XBIN\x1a" + u16(80) + u16(20000) + std::string("\x10\x00", 2),
                    "tall.xb: the art is 20000 rows tall; at most 10000 are read"},
        FormatError{"a file that is no XBin", "not.xb", "XBIX\x1a",
                    "not.xb: not an XBin: it does not begin with \"XBIN\" and ^Z"},
        FormatError{"an XBin cut inside its palette", "cut.xb",
                    "XBIN\x1a" + u16(80) + u16(1) + std::string("\x10\x01", 2) + "abc",
                    "cut.xb: the XBin ends inside its palette"},
        FormatError{"an ADF without its font", "short.adf", std::string(300, '\0'),
                    "short.adf: not an ArtWorx ADF: 300 bytes, fewer than its palette and font "
                    "take"},
        FormatError{"an IDF run too long to read", "long.idf",
                    [] {
                        std::string runs;  // 13 runs of 65535 cells: 10650 rows and more
                        for (int run = 0; run < 13; ++run) {
                            runs += std::string("\x01\x00", 2) + u16(65535) + "ab";
                        }
                        return "\x04"
                               "1.4" +
                               u16(0) + u16(0) + u16(79) + u16(0) + runs + NO_FONT +
                               std::string(48, '\0');
                    }(),
                    "long.idf: the art is 10001 rows tall; at most 10000 are read"},
        FormatError{"a file that is no TundraDraw", "not.tnd", "TUNDRA24",
                    "not.tnd: not a TundraDraw file: it does not begin with ^X and \"TUNDRA24\""}));

TEST(ArtFormats, AreChosenByTheSauceRecordThenTheName) {
    const auto with = [](int data_type, int file_type) {
        Sauce sauce;
        sauce.data_type = static_cast<std::uint8_t>(data_type);
        sauce.file_type = static_cast<std::uint8_t>(file_type);
        return std::optional<Sauce>(sauce);
    };
    EXPECT_EQ(choose_format(with(6, 0), "art.ans"), ArtFormat::xbin);
    EXPECT_EQ(choose_format(with(5, 40), "art.ans"), ArtFormat::binary_text);
    EXPECT_EQ(choose_format(with(1, 4), "art.ans"), ArtFormat::pcboard);
    EXPECT_EQ(choose_format(with(1, 5), "art"), ArtFormat::avatar);
    EXPECT_EQ(choose_format(with(1, 8), "art"), ArtFormat::tundra);
    EXPECT_EQ(choose_format(with(1, 1), "ART.XB"), ArtFormat::xbin) << "1/1 says little";
    EXPECT_EQ(choose_format(std::nullopt, "dir/art.IDF"), ArtFormat::icedraw);
    EXPECT_EQ(choose_format(std::nullopt, "art.adf"), ArtFormat::artworx);
    EXPECT_EQ(choose_format(std::nullopt, "art.tnd"), ArtFormat::tundra);
    EXPECT_EQ(choose_format(std::nullopt, "art.Bin"), ArtFormat::binary_text);
    EXPECT_EQ(choose_format(std::nullopt, "art.ans"), ArtFormat::ansi);
    EXPECT_EQ(choose_format(std::nullopt, "pieces.xb/art"), ArtFormat::ansi);
    EXPECT_EQ(choose_format(std::nullopt, "art"), ArtFormat::ansi);
    // A piece from a pipe or under another name is known by its signature.
    EXPECT_EQ(choose_format(std::nullopt, "-", "XBIN\x1a\x50"), ArtFormat::xbin);
    EXPECT_EQ(choose_format(with(1, 1), "menu.txt", "\x18TUNDRA24"), ArtFormat::tundra);
    EXPECT_EQ(choose_format(std::nullopt, "art.bin", "XBIN\x1a"), ArtFormat::binary_text);
    EXPECT_EQ(choose_format(std::nullopt, "-", "XBIN at the top"), ArtFormat::ansi);
}

}  // namespace
