// Real art through qordox-make as a person runs it: ansilove's own sample pieces (where the
// ansilove package is installed) and small pieces written the way the editors write them.
// Each is taken; ansilove draws its 25-row window as it draws the art that --extract gives
// back; the reader's screen is that art cell for cell; and making a reader again from it gives
// the same reader, byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "art_format_fixtures.h"
#include "make_run.h"
#include "screenpack/ans_reader.h"

namespace {

using test::make::qordox_make;
using test::tools::run_tool;
using test::tools::ScratchDir;

constexpr const char* SAMPLES = "/usr/share/doc/ansilove/examples";
constexpr int CELL_HEIGHT = 16;

struct ArtCase {
    std::string path;
    int first_row = 1;  // --exit-from
};

std::vector<ArtCase> art_cases() {
    std::vector<ArtCase> cases;
    for (const char* name :
         {"pablodraw_tall", "pablodraw_truecolor", "moebius_ice", "mode_ice", "bbs_screen"}) {
        cases.push_back({std::string(ART_FIXTURES) + "/" + name + ".ans"});
    }
    cases.push_back({std::string(ART_FIXTURES) + "/pablodraw_tall.ans", 6});
    std::error_code code;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SAMPLES, code)) {
        if (entry.path().extension() == ".ans") {
            cases.push_back({entry.path().string()});
        }
    }
    return cases;
}

bool have_pictures() {
    return run_tool("command -v ansilove && command -v convert").status == 0;
}

// ansilove's picture of `ans` from `first_row` on, 25 rows of it, as raw RGB.
std::string picture(const ScratchDir& dir, const std::string& ans, bool ice, int first_row,
                    const std::string& options = "") {
    const std::string png = dir.path("picture.png").string();
    const std::string rgb = dir.path("picture.rgb").string();
    const std::string y = std::to_string((first_row - 1) * CELL_HEIGHT);
    const auto run =
        run_tool("ansilove -q " + std::string(ice ? "-i " : "") + options + " -o '" + png + "' '" +
                 ans + "' >/dev/null && convert '" + png + "' -crop 640x400+0+" + y +
                 " +repage -background black -extent 640x400 'rgb:" + rgb + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    return dir.read("picture.rgb");
}

screenpack::ReadResult read_art(const ScratchDir& dir, const std::string& name) {
    return screenpack::read_ans(dir.read(name), name, screenpack::Encoding::automatic,
                                pc::code_page_437());
}

// The cells as they look: a blank on black, in whatever foreground, or no cell at all, is the
// cleared screen.
screenpack::ArtGrid as_seen(screenpack::ArtGrid grid) {
    for (screenpack::ArtCell& cell : grid) {
        if (screenpack::looks_cleared(cell)) {
            cell = screenpack::ArtCell{' ', screenpack::DEFAULT_ATTR, true};
        }
    }
    return grid;
}

TEST(ArtPictures, RealArtIsTakenShownAsAnsiloveDrawsItAndMadeAgainExactly) {
    const bool pictures = have_pictures();
    for (const ArtCase& c : art_cases()) {
        SCOPED_TRACE(c.path + " from row " + std::to_string(c.first_row));
        ScratchDir dir;
        std::filesystem::copy_file(c.path, dir.path("art.ans"));
        const std::string from = " --exit-from " + std::to_string(c.first_row);
        const auto made = qordox_make(dir, "--exit art.ans" + from + " -o first");
        ASSERT_EQ(made.status, 0) << made.output;
        const auto extracted = qordox_make(dir, "--quiet --extract parts first");
        ASSERT_EQ(extracted.status, 0) << extracted.output;
        EXPECT_EQ(extracted.output, "");
        ASSERT_EQ(qordox_make(dir, "--exit parts/exit.ans -o again").status, 0);
        EXPECT_TRUE(dir.read("first") == dir.read("again")) << "made again, the reader differs";

        const auto preview = qordox_make(dir, "--preview shown --exit art.ans" + from);
        ASSERT_EQ(preview.status, 0) << preview.output;
        EXPECT_TRUE(as_seen(read_art(dir, "shown/exit.ans").grid) ==
                    as_seen(read_art(dir, "parts/exit.ans").grid))
            << "the reader's screen is not the extracted art";

        if (pictures) {
            const bool ice = read_art(dir, "art.ans").record.bright_backgrounds;
            EXPECT_TRUE(picture(dir, dir.path("art.ans").string(), ice, c.first_row) ==
                        picture(dir, dir.path("parts/exit.ans").string(), ice, 1))
                << "ansilove draws the extracted art otherwise";
        }
    }
    if (!pictures) {
        GTEST_SKIP() << "ansilove or ImageMagick is not installed: the pictures were not compared";
    }
}

// Codes that BBS art holds and ansilove does not read (it takes up to 14 bytes after an
// unknown one as a sequence of its own): columns and rows as terminals set them, ANSI music, a
// terminal's reports, a sequence cut short at the end, an ESC where the SAUCE record's
// end-of-file byte belongs. ansilove draws the art that --extract gives of each as it draws
// the same picture in plain codes.
TEST(ArtPictures, CodesAnsiloveDoesNotReadAreTakenAsTerminalsTakeThem) {
    struct CodedArt {
        const char* what;
        std::string coded;
        std::string plain;
        std::string warning;  // in qordox-make's output, or empty
    };
    const std::string sauce = [] {
        std::string record = "SAUCE00" + std::string(121, '\0');
        record[94] = record[95] = 1;
        record[96] = 80;
        return record;
    }();
    const std::vector<CodedArt> cases = {
        {"a BBS message header",
         "\x1b[1;33mFrom:\x1b[20G\x1b[0;36mAnn\x1b[E\x1b[1;33mTo:\x1b[20`\x1b[0;36mAll\x1b[5d"
         "\x1b[1G\x1b[1;34m" +
             std::string(40, '\xC4') + "\x1b[2FSubj:",
         "\x1b[1;33mFrom:\x1b[14C\x1b[0;36mAnn\r\n\x1b[1;33mTo:\x1b[16C\x1b[0;36mAll\r\n"
         "\x1b[1;34mSubj:\r\n\r\n" +
             std::string(40, '\xC4'),
         ""},
        {"music and reports", "\x1b[6n\x1b[1;31mTide\x1b[MFT120O3L8CDEC\x0e rising\x1b[c",
         "\x1b[1;31mTide rising", "warning: ANSI music (ESC[M...^N) skipped"},
        {"a sequence cut short", "\x1b[1;32mShore\x1b[0;3", "\x1b[1;32mShore",
         "cut short by the end of the art, dropped"},
        {"an ESC before the SAUCE record", "\x1b[1;35mGull\x1b" + sauce,
         "\x1b[1;35mGull\x1a" + sauce, ""},
    };
    const bool pictures = have_pictures();
    for (const CodedArt& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        dir.write("coded.ans", c.coded);
        dir.write("plain.ans", c.plain);
        const auto made = qordox_make(dir, "--exit coded.ans -o first");
        ASSERT_EQ(made.status, 0) << made.output;
        EXPECT_NE(made.output.find(c.warning), std::string::npos) << made.output;
        ASSERT_EQ(qordox_make(dir, "--extract parts first").status, 0);
        ASSERT_EQ(qordox_make(dir, "--exit plain.ans -o plain").status, 0);
        EXPECT_TRUE(dir.read("first") == dir.read("plain")) << "not the plain codes' reader";
        if (pictures) {
            EXPECT_TRUE(picture(dir, dir.path("plain.ans").string(), false, 1) ==
                        picture(dir, dir.path("parts/exit.ans").string(), false, 1))
                << "ansilove draws the extracted art otherwise than the plain codes";
        }
    }
    if (!pictures) {
        GTEST_SKIP() << "ansilove or ImageMagick is not installed: the pictures were not compared";
    }
}

// The VGA's 8x16 font as ansilove draws it: its picture of the 256 characters, white on
// black, read back a glyph row at a time.
std::string ansilove_font(const ScratchDir& dir) {
    std::vector<test::art::Cell> cells;
    for (int ch = 0; ch < 320; ++ch) {
        cells.push_back({static_cast<std::uint8_t>(ch < 256 ? ch : ' '), 0x0F});
    }
    dir.write("font.xb", test::art::xbin(cells, false, false));
    const std::string png = dir.path("font.png").string();
    const auto run = run_tool("ansilove -q -o '" + png + "' '" + dir.path("font.xb").string() +
                              "' >/dev/null && convert '" + png +
                              "' 'gray:" + dir.path("font.gray").string() + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string pixels = dir.read("font.gray");
    std::string font(256 * CELL_HEIGHT, '\0');
    for (int ch = 0; ch < 256 && pixels.size() >= 640u * 64; ++ch) {
        for (int y = 0; y < CELL_HEIGHT; ++y) {
            int bits = 0;
            for (int x = 0; x < 8; ++x) {
                const std::size_t at =
                    static_cast<std::size_t>((ch / 80 * CELL_HEIGHT + y) * 640 + ch % 80 * 8 + x);
                bits |= pixels[at] != 0 ? 0x80 >> x : 0;
            }
            font[ch * CELL_HEIGHT + y] = static_cast<char>(bits);
        }
    }
    return font;
}

// A piece in each of the other formats, as ansilove draws it: taken, its extracted art drawn
// the same, and made again from that art to the same reader.
TEST(ArtPictures, EachFormatIsTakenAsAnsiloveDrawsIt) {
    using namespace test::art;
    if (!have_pictures()) {
        GTEST_SKIP() << "ansilove or ImageMagick is not installed: the pictures were not compared";
    }
    ScratchDir fonts;
    const std::string font = ansilove_font(fonts);
    std::vector<Cell> shades;
    for (int col = 0; col < 80; ++col) {
        shades.push_back({static_cast<std::uint8_t>(0xB0 + col % 3), 0x4E});
    }
    const std::vector<Cell> cells =
        rows_of({row_of("Harbour lights", 0x1E), row_of("\x01\x02 tide \x7f\x03", 0x0B), shades,
                 row_of("", 0x07, {0xDC, 0x4C})});
    struct Piece {
        std::string name;
        std::string bytes;
        std::string options = {};
    };
    const std::vector<Piece> pieces = {
        {"harbour.xb", xbin(cells, true, false, vga_dac_palette())},
        {"plain.xb", xbin(cells, false, false)},
        {"fonted.xb", xbin(cells, true, false, "", font)},
        {"harbour.bin", pairs(cells) + "\x1a" + sauce(5, 40), "-c 80"},
        {"harbour.adf", artworx(cells, vga_dac_palette(), font)},
        {"harbour.idf", icedraw(cells, vga_dac_palette(), font)},
        {"harbour.tnd",
         tundra("\x06H" + tundra_colour(255, 255, 85) + tundra_colour(0, 0, 170) + "arbour" +
                "\x02 " + tundra_colour(170, 170, 170) + "lights" + tundra_position(2, 3) +
                "\x04\xb2" + tundra_colour(170, 0, 0) + "\xb1\xb0" + tundra_position(3, 0))},
        {"harbour.pcb", "@CLS@@X1EHarbour@X07 lights\r\n\r\n@X4F\xdb\xb2\xb1\tend\r\n"},
    };
    for (const Piece& piece : pieces) {
        SCOPED_TRACE(piece.name);
        ScratchDir dir;
        dir.write(piece.name, piece.bytes);
        const auto made = qordox_make(dir, "--exit " + piece.name + " -o first");
        ASSERT_EQ(made.status, 0) << made.output;
        const auto extracted = qordox_make(dir, "--extract parts first");
        ASSERT_EQ(extracted.status, 0) << extracted.output;
        // A piece with a font of its own comes back as an XBin, which keeps it.
        const std::string back =
            std::filesystem::exists(dir.path("parts/exit.xb")) ? "parts/exit.xb" : "parts/exit.ans";
        ASSERT_EQ(qordox_make(dir, "--exit " + back + " -o again").status, 0);
        EXPECT_TRUE(dir.read("first") == dir.read("again")) << "made again, the reader differs";
        const bool ice = read_art(dir, back).record.bright_backgrounds;
        EXPECT_TRUE(picture(dir, dir.path(piece.name).string(), false, 1, piece.options) ==
                    picture(dir, dir.path(back).string(), ice, 1))
            << "ansilove draws the extracted art otherwise";
    }
}

}  // namespace

namespace {

// An XBin whose own palette makes colour 1 an orange and colour 14 a pale green (6-bit DAC
// values): the reader keeps the palette (a block of version 3), --check says so, --extract
// gives the screen back as an XBin with it, which ansilove draws as it draws the original, and
// making the reader again from that XBin gives the same reader.
TEST(ArtPictures, AnXBinsOwnPaletteIsKeptAndExtractedAsAnXBin) {
    using namespace test::art;
    std::string palette = vga_dac_palette();
    palette.replace(3, 3, std::string{52, 24, 0});
    palette.replace(42, 3, std::string{40, 60, 45});
    const std::vector<Cell> cells = rows_of(
        {row_of("Harbour lights", 0x1E), row_of("tide", 0x9E), row_of("", 0x07, {0xDB, 0x1C})});
    ScratchDir dir;
    dir.write("harbour.xb", xbin(cells, false, true, palette));
    const auto checked = qordox_make(dir, "--check --exit harbour.xb");
    EXPECT_EQ(checked.status, 0) << checked.output;
    EXPECT_NE(checked.output.find("--exit harbour.xb: packed in"), std::string::npos);
    EXPECT_NE(checked.output.find("in its own palette"), std::string::npos) << checked.output;
    EXPECT_EQ(checked.output.find("warning"), std::string::npos) << checked.output;
    const auto made = qordox_make(dir, "--exit harbour.xb -o first");
    ASSERT_EQ(made.status, 0) << made.output;
    const std::string reader = dir.read("first");
    const std::size_t block = test::make::block_offset(reader);
    ASSERT_NE(block, std::string::npos);
    EXPECT_EQ(reader[block + 8], 3) << "a block of version 3";
    const auto extracted = qordox_make(dir, "--extract parts first");
    ASSERT_EQ(extracted.status, 0) << extracted.output;
    EXPECT_TRUE(std::filesystem::exists(dir.path("parts/exit.xb")));
    EXPECT_FALSE(std::filesystem::exists(dir.path("parts/exit.ans")));
    EXPECT_TRUE(std::filesystem::exists(dir.path("parts/menu.ans")));
    const auto again = qordox_make(dir, "--exit parts/exit.xb -o again");
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_TRUE(reader == dir.read("again")) << "made again, the reader differs";
    if (!have_pictures()) {
        GTEST_SKIP() << "ansilove or ImageMagick is not installed: the pictures were not compared";
    }
    const std::string original = picture(dir, dir.path("harbour.xb").string(), false, 1);
    EXPECT_TRUE(original == picture(dir, dir.path("parts/exit.xb").string(), false, 1))
        << "ansilove draws the extracted art otherwise";
    EXPECT_FALSE(original == picture(dir, dir.path("parts/menu.ans").string(), false, 1));
    // The preview's exit screen, as the program showed it, in the palette too.
    const auto preview = qordox_make(dir, "--preview shown --exit harbour.xb");
    ASSERT_EQ(preview.status, 0) << preview.output;
    EXPECT_TRUE(std::filesystem::exists(dir.path("shown/menu.ans")));
    EXPECT_TRUE(original == picture(dir, dir.path("shown/exit.xb").string(), false, 1))
        << "ansilove draws the preview otherwise";
}

// A template whose program reads no version 3 (its file names no newer version) cannot show
// an art's own palette: one error, no reader.
TEST(ArtPictures, AnOlderTemplateIsRefusedForAnArtsOwnPalette) {
    using namespace test::art;
    std::string palette = vga_dac_palette();
    palette.replace(3, 3, std::string{52, 24, 0});
    ScratchDir dir;
    dir.write("harbour.xb", xbin(rows_of({row_of("Harbour", 0x1E)}), false, false, palette));
    std::string older = test::make::built_qordox();
    for (std::size_t at = older.find("QDXREADS"); at != std::string::npos;
         at = older.find("QDXREADS", at)) {
        older[at] = 'X';
    }
    dir.write("older", older);
    const auto made = qordox_make(dir, "--exit harbour.xb --template older -o out");
    EXPECT_EQ(made.status, 1);
    EXPECT_EQ(made.output,
              "older: this reader cannot show a screen's own palette (it reads content blocks up "
              "to version 2); give a newer qordox as --template\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path("out")));
}

}  // namespace

namespace {

// An XBin in a font of its own, whose 'A' is a solid block: the reader keeps the font (a block
// of version 3) with one warning naming the targets that show it, --extract gives the screen
// back as an XBin with it, making again from that gives the same reader, and ansilove draws the
// extracted art and the preview's screen as it draws the original.
TEST(ArtPictures, AnXBinsOwnFontIsKeptExtractedAndPreviewed) {
    using namespace test::art;
    std::string font(256 * 16, '\0');
    font.replace('A' * 16, 16, std::string(16, '\xff'));
    const std::vector<Cell> cells = rows_of({row_of("AAA tide", 0x1E), row_of("A", 0x0C)});
    ScratchDir dir;
    dir.write("solid.xb", xbin(cells, false, false, "", font));
    const auto checked = qordox_make(dir, "--check --menu solid.xb");
    EXPECT_EQ(checked.status, 0) << checked.output;
    EXPECT_NE(checked.output.find("--menu solid.xb: packed in"), std::string::npos);
    EXPECT_NE(checked.output.find(", in its own font"), std::string::npos) << checked.output;
    const auto made = qordox_make(dir, "--menu solid.xb -o first");
    ASSERT_EQ(made.status, 0) << made.output;
    EXPECT_EQ(made.output.find("warning: the art's own font is shown by the web page (--web) and "
                               "--preview; terminals and the Windows console show code page "
                               "437's glyphs"),
              made.output.rfind("warning: the art's own font"))
        << made.output;
    EXPECT_NE(made.output.find("solid.xb: warning: the art's own font is shown"), std::string::npos)
        << made.output;
    const std::string reader = dir.read("first");
    const std::size_t block = test::make::block_offset(reader);
    ASSERT_NE(block, std::string::npos);
    EXPECT_EQ(reader[block + 8], 3) << "a block of version 3";
    EXPECT_NE(reader.find(font), std::string::npos) << "the font is in the block";
    const auto extracted = qordox_make(dir, "--extract parts first");
    ASSERT_EQ(extracted.status, 0) << extracted.output;
    ASSERT_TRUE(std::filesystem::exists(dir.path("parts/menu.xb")));
    EXPECT_NE(dir.read("parts/menu.xb").find(font), std::string::npos);
    const auto again = qordox_make(dir, "--menu parts/menu.xb -o again");
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_TRUE(reader == dir.read("again")) << "made again, the reader differs";
    // The preview's exit screen (the menu's shows the menu's own drawing too) in the font.
    const auto preview = qordox_make(dir, "--preview shown --exit solid.xb");
    ASSERT_EQ(preview.status, 0) << preview.output;
    ASSERT_TRUE(std::filesystem::exists(dir.path("shown/exit.xb")));
    EXPECT_TRUE(std::filesystem::exists(dir.path("shown/viewer.ans")));
    if (!have_pictures()) {
        GTEST_SKIP() << "ansilove or ImageMagick is not installed: the pictures were not compared";
    }
    const std::string original = picture(dir, dir.path("solid.xb").string(), false, 1);
    EXPECT_TRUE(original == picture(dir, dir.path("parts/menu.xb").string(), false, 1))
        << "ansilove draws the extracted art otherwise";
    EXPECT_TRUE(original == picture(dir, dir.path("shown/exit.xb").string(), false, 1))
        << "ansilove draws the preview otherwise";
    dir.write("plain.xb", xbin(cells, false, false));
    EXPECT_FALSE(original == picture(dir, dir.path("plain.xb").string(), false, 1))
        << "the font shows in the picture";
}

// A template whose program reads no version 3 cannot keep an art's own font: one error.
TEST(ArtPictures, AnOlderTemplateIsRefusedForAnArtsOwnFont) {
    using namespace test::art;
    ScratchDir dir;
    dir.write("solid.xb",
              xbin(rows_of({row_of("A", 0x07)}), false, false, "", std::string(4096, '\x18')));
    std::string older = test::make::built_qordox();
    for (std::size_t at = older.find("QDXREADS"); at != std::string::npos;
         at = older.find("QDXREADS", at)) {
        older[at] = 'X';
    }
    dir.write("older", older);
    const auto made = qordox_make(dir, "--exit solid.xb --template older -o out");
    EXPECT_EQ(made.status, 1);
    EXPECT_NE(made.output.find("older: this reader cannot show a screen's own font (it reads "
                               "content blocks up to version 2); give a newer qordox as "
                               "--template\n"),
              std::string::npos)
        << made.output;
    EXPECT_FALSE(std::filesystem::exists(dir.path("out")));
}

// Of a 512-character XBin font the screen keeps the first 256, with a warning.
TEST(ArtPictures, A512CharacterFontKeepsItsFirstHalf) {
    using namespace test::art;
    std::string font(512 * 16, '\0');
    font.replace('A' * 16, 16, std::string(16, '\xff'));
    ScratchDir dir;
    dir.write("wide.xb", xbin(rows_of({row_of("A", 0x07)}), false, false, "", font));
    const auto made = qordox_make(dir, "--exit wide.xb -o first");
    ASSERT_EQ(made.status, 0) << made.output;
    EXPECT_NE(made.output.find(
                  "wide.xb: warning: the art's font has 512 characters; the screen keeps its "
                  "first 256"),
              std::string::npos)
        << made.output;
    ASSERT_EQ(qordox_make(dir, "--extract parts first").status, 0);
    EXPECT_NE(dir.read("parts/exit.xb").find(font.substr(0, 4096)), std::string::npos);
}

}  // namespace
