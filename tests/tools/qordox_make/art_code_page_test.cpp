// Art whose SAUCE font names a DOS code page: the reader takes that page when --code-page does
// not give one, so that the art shows its own glyphs; a page given otherwise is told; the
// preview draws the page's glyphs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "make_run.h"
#include "qordox_make/art_code_page.h"
#include "qordox_make/content.h"
#include "screenpack/packed_grid.h"
#include "screenpack/sauce.h"
#include "screenpack/xbin_writer.h"

namespace {

using test::make::qordox_make;
using test::tools::run_tool;
using test::tools::ScratchDir;

std::string sauce_with_font(const std::string& font) {
    qordox::SauceFields fields;
    const std::string title = "Lesnaya";
    std::copy(title.begin(), title.end(), fields.title.begin());
    std::copy(font.begin(), font.end(), fields.font.begin());
    return std::string(1, screenpack::END_OF_FILE) + screenpack::sauce_bytes(fields, 3);
}

// "Лес" (forest) and "Ёж" (hedgehog) framed, in code page 866's bytes.
const std::string ROW_866 = "\xBA\x8B\xA5\xE1 \xF0\xA6\xBA";
const std::string ART_866 = "\x1b[0;1;33;44m\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xBB\r\n" + ROW_866 +
                            "\r\n\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xBC\x1b[0m\r\n";

struct Choice {
    const char* what;
    const pc::CodePage* given;
    unsigned template_page;
    const char* menu_font;  // nullptr: no menu art; "": art without a SAUCE record
    const char* exit_font;
    unsigned page;
    std::string chosen_by;
    std::vector<std::string> warnings;
};

std::optional<qordox_make::ArtPiece> piece(const char* name, const char* font, std::string& bytes) {
    if (font == nullptr) {
        return std::nullopt;
    }
    bytes = ART_866 + (*font != 0 ? sauce_with_font(font) : "");
    return qordox_make::ArtPiece{name, bytes};
}

TEST(ArtCodePage, IsGivenOrNamedByTheMenusFontThenTheExitsOrTheTemplates) {
    const pc::CodePage* p852 = pc::find_code_page(852);
    const std::vector<Choice> cases = {
        {"the menu's font", nullptr, 437, "IBM VGA 866", nullptr, 866, "menu.ans", {}},
        {"the exit's font", nullptr, 437, "", "IBM EGA43 866", 866, "exit.ans", {}},
        {"the menu's over the exit's",
         nullptr,
         437,
         "IBM VGA 866",
         "IBM EGA 852",
         866,
         "menu.ans",
         {"exit.ans: warning: the art's SAUCE font \"IBM EGA 852\" is of code page 852; it is "
          "read in code page 866, as the menu art's font asks"}},
        {"given over the fonts",
         p852,
         437,
         "IBM VGA 866",
         "IBM VGA 852",
         852,
         "",
         {"menu.ans: warning: the art's SAUCE font \"IBM VGA 866\" is of code page 866; it is "
          "read in code page 852, as --code-page gives"}},
        {"a font of 437 over a template of 866",
         nullptr,
         866,
         "IBM VGA 437",
         nullptr,
         437,
         "menu.ans",
         {}},
        {"the template's, with no page named", nullptr, 866, "IBM VGA", "", 866, "", {}},
        {"the template's, with no art", nullptr, 852, nullptr, nullptr, 852, "", {}},
        {"a page the PC does not know",
         nullptr,
         437,
         "IBM VGA 775",
         "IBM VGA 737",
         737,
         "exit.ans",
         {"menu.ans: warning: the art's SAUCE font \"IBM VGA 775\" is of code page 775; it is "
          "read in code page 737 (a reader cannot show code page 775)"}},
    };
    for (const Choice& c : cases) {
        std::string menu_bytes;
        std::string exit_bytes;
        const qordox_make::ArtPageChoice choice = qordox_make::choose_art_code_page(
            c.given, *pc::find_code_page(c.template_page),
            piece("menu.ans", c.menu_font, menu_bytes), piece("exit.ans", c.exit_font, exit_bytes));
        EXPECT_EQ(choice.page->number, c.page) << c.what;
        EXPECT_EQ(choice.chosen_by, c.chosen_by) << c.what;
        EXPECT_EQ(choice.warnings, c.warnings) << c.what;
    }
    EXPECT_EQ(qordox_make::art_font_code_page(ART_866 + sauce_with_font("IBM VGA50 866")), 866);
    EXPECT_EQ(qordox_make::art_font_code_page(ART_866), std::nullopt);
}

qordox_make::Content content_of(const std::string& program) {
    const std::size_t at = test::make::block_offset(program);
    EXPECT_NE(at, std::string::npos);
    return qordox_make::content_of_block(reinterpret_cast<const std::uint8_t*>(program.data()) +
                                         at);
}

// The codes of the menu screen's second row, from its first column on.
std::string second_row(const qordox_make::Content& content) {
    const screenpack::ArtGrid grid = screenpack::unpack_to_grid(content.menu);
    std::string row;
    for (int col = 0; col < screenpack::drawn_length(grid, 1); ++col) {
        row.push_back(static_cast<char>(screenpack::cell_at(grid, col, 1).ch));
    }
    return row;
}

// The reader's cells are the art's own codes and its block names the art's page, so that every
// target shows the art's glyphs.
TEST(ArtCodePage, AReaderTakesThePageItsArtsFontNames) {
    ScratchDir dir;
    dir.write("qordox", test::make::built_qordox());
    dir.write("doc.txt", test::make::PAGE_TEXT);
    dir.write("menu.ans", ART_866 + sauce_with_font("IBM VGA 866"));
    const auto made = qordox_make(dir, "--text doc.txt --menu menu.ans --template qordox -o r");
    ASSERT_EQ(made.status, 0) << made.output;
    const qordox_make::Content content = content_of(dir.read("r"));
    EXPECT_EQ(content.code_page, 866);
    EXPECT_EQ(second_row(content), ROW_866);

    const auto given =
        qordox_make(dir, "--text doc.txt --menu menu.ans --code-page 852 --template qordox -o g");
    ASSERT_EQ(given.status, 0) << given.output;
    EXPECT_NE(given.output.find("menu.ans: warning: the art's SAUCE font \"IBM VGA 866\" is of "
                                "code page 866; it is read in code page 852, as --code-page "
                                "gives\n"),
              std::string::npos)
        << given.output;
    EXPECT_EQ(content_of(dir.read("g")).code_page, 852);

    // A refusal that the art's page brings says where the page came from.
    const auto kept = qordox_make(dir, "--menu menu.ans --template qordox -o k");
    EXPECT_EQ(kept.status, 1);
    EXPECT_NE(kept.output.find("qordox: its document is in code page 437, not the reader's 866 "
                               "(menu.ans's SAUCE font names it); give --text too\n"),
              std::string::npos)
        << kept.output;
}

// UTF-8 art of an 866 reader is read into 866's codes, and the preview writes those bytes and
// draws them in ansilove's 866 font.
TEST(ArtCodePage, UnicodeArtIsReadIntoThePageAndPreviewedInItsFont) {
    ScratchDir dir;
    dir.write("qordox", test::make::built_qordox());
    dir.write("doc.txt", test::make::PAGE_TEXT);
    dir.write("exit.ans", "║Лес Ёж║\r\n");
    const auto made =
        qordox_make(dir, "--text doc.txt --exit exit.ans --code-page 866 --template qordox -o r");
    ASSERT_EQ(made.status, 0) << made.output;
    const screenpack::ArtGrid exit = screenpack::unpack_to_grid(content_of(dir.read("r")).exit);
    std::string row;
    for (int col = 0; col < screenpack::drawn_length(exit, 0); ++col) {
        row.push_back(static_cast<char>(screenpack::cell_at(exit, col, 0).ch));
    }
    EXPECT_EQ(row, ROW_866);

    const auto preview = qordox_make(
        dir, "--preview shots --text doc.txt --exit exit.ans --code-page 866 --template qordox");
    ASSERT_EQ(preview.status, 0) << preview.output;
    EXPECT_NE(dir.read("shots/exit.ans").find(ROW_866), std::string::npos);
    if (run_tool("command -v ansilove").status != 0) {
        GTEST_SKIP() << "ansilove is not installed: the preview's pictures were not compared";
    }
    const std::string shots = dir.path("shots").string();
    ASSERT_EQ(run_tool("cd '" + shots + "' && ansilove -q -f cp866 -o in866.png exit.ans && " +
                       "ansilove -q -o in437.png exit.ans")
                  .status,
              0);
    EXPECT_TRUE(dir.read("shots/exit.png") == dir.read("shots/in866.png"));
    EXPECT_FALSE(dir.read("shots/exit.png") == dir.read("shots/in437.png"));
}

// ansilove draws an XBin in 437's glyphs whatever font it is given, so the preview of a screen
// in a palette of its own is ANSI art in the page's bytes, with the palette's colours.
TEST(ArtCodePage, APaletteScreenIsPreviewedInThePagesGlyphs) {
    screenpack::ArtGrid grid;
    for (std::size_t col = 0; col < ROW_866.size(); ++col) {
        grid[col] = screenpack::ArtCell{static_cast<std::uint8_t>(ROW_866[col]), 0x1E, true};
    }
    pc::Palette palette = pc::VGA_PALETTE;
    palette[1] = {0, 40, 81};  // colours a VGA DAC of 6 bits a channel holds
    palette[14] = {251, 203, 40};
    ScratchDir dir;
    dir.write("qordox", test::make::built_qordox());
    dir.write("doc.txt", test::make::PAGE_TEXT);
    dir.write("exit.xb", screenpack::write_xbin(grid, palette, {}, {}));
    const auto preview = qordox_make(
        dir, "--preview shots --text doc.txt --exit exit.xb --code-page 866 --template qordox");
    ASSERT_EQ(preview.status, 0) << preview.output;
    EXPECT_FALSE(std::filesystem::exists(dir.path("shots/exit.xb")));
    const std::string ans = dir.read("shots/exit.ans");
    EXPECT_NE(ans.find("\x1b[1;251;203;40t\x1b[0;0;40;81t" + ROW_866), std::string::npos) << ans;
    if (run_tool("command -v ansilove").status != 0) {
        GTEST_SKIP() << "ansilove is not installed: the preview's picture was not compared";
    }
    ASSERT_EQ(run_tool("cd '" + dir.path("shots").string() +
                       "' && ansilove -q -f cp866 -o in866.png exit.ans")
                  .status,
              0);
    EXPECT_TRUE(dir.read("shots/exit.png") == dir.read("shots/in866.png"));
}

// A character the page lacks takes one cell, its Latin letter through ICU, unless --strict
// refuses it.
TEST(ArtCodePage, ACharacterThePageLacksIsALatinLetterOrRefusedUnderStrict) {
    ScratchDir dir;
    dir.write("qordox", test::make::built_qordox());
    dir.write("doc.txt", test::make::PAGE_TEXT);
    dir.write("exit.ans", "║Кафе café║\r\n");
    const std::string args = "--text doc.txt --exit exit.ans --code-page 866 --template qordox ";
    const auto made = qordox_make(dir, args + "-o r");
    ASSERT_EQ(made.status, 0) << made.output;
    EXPECT_NE(made.output.find("exit.ans:1:10: warning: a character outside code page 866, "
                               "written as a Latin letter\n"),
              std::string::npos)
        << made.output;
    const screenpack::ArtGrid exit = screenpack::unpack_to_grid(content_of(dir.read("r")).exit);
    EXPECT_EQ(screenpack::cell_at(exit, 9, 0).ch, 'e');
    EXPECT_EQ(screenpack::cell_at(exit, 10, 0).ch, 0xBA) << "the frame keeps its column";

    const auto strict = qordox_make(dir, args + "--strict -o s");
    EXPECT_EQ(strict.status, 1);
    EXPECT_EQ(strict.output, "exit.ans:1:10: character U+00E9 'é' is not in code page 866\n");
}

}  // namespace
