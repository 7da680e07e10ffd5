// Making, checking, extracting and previewing readers with qordox-make.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data/content_block_format.h"
#include "make_run.h"
#include "platform/code_page.h"
#include "qordox_make/content.h"
#include "screenpack/ans_reader.h"

namespace {

using test::make::qordox_make;
using test::tools::ScratchDir;

std::string block_of(const std::string& program) {
    const std::size_t at = test::make::block_offset(program);
    return at == std::string::npos ? "" : program.substr(at, qordox::CONTENT_CAPACITY);
}

unsigned mode_of(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

TEST(QordoxMake, HelpAndVersion) {
    ScratchDir dir;
    const auto help = qordox_make(dir, "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.output.rfind("usage: qordox-make [INPUT...] ", 0), 0u) << help.output;
    const auto version = qordox_make(dir, "--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, "qordox-make " PROJECT_VERSION "\n");
}

TEST(QordoxMake, MakesAnExecutableReaderAndLeavesTheTemplateAlone) {
    ScratchDir dir;
    test::make::write_sources(dir);
    const std::string template_before = dir.read("qordox");
    // A umask that would take every bit away from others: the reader is 0755 all the same.
    const auto run =
        test::tools::run_tool("cd '" + dir.path("").string() + "' && umask 077 && " + QORDOX_MAKE +
                              " --text doc.txt --menu menu.ans --exit exit.ans"
                              " --farewell '|14Bye!' --template qordox -o reader");
    ASSERT_EQ(run.status, 0) << run.output;
    // The warnings, then one line for the reader written.
    EXPECT_EQ(run.output, test::make::SHORT_TEXT_WARNING + "reader: linux-x86_64 reader, " +
                              std::to_string(template_before.size()) + " bytes\n");
    EXPECT_EQ(mode_of(dir.path("reader")), 0755u);
    EXPECT_EQ(dir.read("qordox"), template_before);
    const std::string reader = dir.read("reader");
    ASSERT_EQ(reader.size(), template_before.size());
    // Only the block differs.
    const std::size_t at = test::make::block_offset(reader);
    EXPECT_EQ(reader.substr(0, at), template_before.substr(0, at));
    EXPECT_NE(block_of(reader), block_of(template_before));
}

TEST(QordoxMake, RefusesToWriteOverTheTemplate) {
    ScratchDir dir;
    test::make::write_sources(dir);
    std::filesystem::create_symlink("qordox", dir.path("link"));
    const std::string before = dir.read("qordox");
    for (const char* output : {"qordox", "./qordox", "link"}) {
        const auto run =
            qordox_make(dir, std::string("--text doc.txt --template qordox -o ") + output);
        EXPECT_EQ(run.status, 1) << output;
        EXPECT_EQ(run.output, std::string(output) +
                                  ": is the template itself; write the new reader to another "
                                  "file\n");
    }
    EXPECT_EQ(dir.read("qordox"), before);
}

// "-" reads an input from standard input, named so in what is told of it.
TEST(QordoxMake, ReadsAnInputFromStandardInput) {
    ScratchDir dir;
    test::make::write_sources(dir);
    dir.write("page.txt", test::make::PAGE_TEXT);
    const auto text = qordox_make(dir, "-q --text - --template qordox -o reader < page.txt");
    ASSERT_EQ(text.status, 0) << text.output;
    EXPECT_EQ(text.output, "");
    ASSERT_EQ(qordox_make(dir, "-q --extract out reader").status, 0);
    EXPECT_EQ(dir.read("out/document.txt"), test::make::PAGE_TEXT);
    const auto menu = qordox_make(dir, "-q --menu - --template reader -o piped < menu.ans");
    ASSERT_EQ(menu.status, 0) << menu.output;
    ASSERT_EQ(qordox_make(dir, "-q --menu menu.ans --template reader -o named").status, 0);
    EXPECT_TRUE(dir.read("piped") == dir.read("named"));
    dir.write("wide.txt", std::string(81, 'x') + "\n" + test::make::PAGE_TEXT);
    const auto wide = qordox_make(dir, "--check --text - < wide.txt");
    EXPECT_EQ(wide.status, 1);
    EXPECT_EQ(wide.output.rfind("(standard input):1:81: line is 81 columns wide", 0), 0u)
        << wide.output;
}

TEST(QordoxMake, ExtractThenMakeGivesTheSameReader) {
    ScratchDir dir;
    test::make::write_sources(dir);
    const auto extract = qordox_make(dir, "--quiet --extract src qordox");
    ASSERT_EQ(extract.status, 0) << extract.output;
    EXPECT_EQ(extract.output, "");
    const auto make = qordox_make(dir,
                                  "--text src/document.txt --menu src/menu.ans --exit src/exit.ans"
                                  " --farewell \"$(cat src/farewell.txt)\" -o again");
    ASSERT_EQ(make.status, 0) << make.output;
    EXPECT_EQ(dir.read("again"), dir.read("qordox"));
}

// Every character a document or a screen can hold, in every colour, with blink: extracted and
// made again, the reader is the same to the byte.
TEST(QordoxMake, ExtractThenMakeKeepsEveryCharacterAndColour) {
    ScratchDir dir;
    test::make::write_sources(dir);
    std::string text = "Every character\n";
    std::string art;
    for (int code = 1; code < 256; ++code) {
        char utf8[4];
        const std::string ch(utf8, pc::encode_utf8(pc::code_page_437().glyph(code), utf8));
        if (code >= 32 && code != 127) {
            text += ch + (code % 64 == 0 ? "\n" : "");
        }
        art += "\x1b[0;" + std::string(code % 3 == 0 ? "5;" : "") + (code % 2 ? "1;" : "") +
               std::to_string(30 + code % 8) + ";" + std::to_string(40 + code / 8 % 8) + "m" + ch;
    }
    dir.write("all.txt", text + "\n  trailing blanks  \n");
    dir.write("all.ans", art);
    const auto first = qordox_make(dir, "--text all.txt --menu all.ans --exit all.ans -o first");
    ASSERT_EQ(first.status, 0) << first.output;
    ASSERT_EQ(qordox_make(dir, "--extract src first").status, 0);
    const auto again = qordox_make(dir,
                                   "--text src/document.txt --menu src/menu.ans --exit src/exit.ans"
                                   " --farewell \"$(cat src/farewell.txt)\" -o again");
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_EQ(dir.read("again"), dir.read("first"));
}

TEST(QordoxMake, ExtractGivesBackWhatTheReaderWasMadeOf) {
    ScratchDir dir;
    test::make::write_sources(dir);
    ASSERT_EQ(qordox_make(dir, "--text doc.txt --farewell '|11Bye \xE2\x96\x91' -o reader").status,
              0);
    ASSERT_EQ(qordox_make(dir, "--extract out reader").status, 0);
    EXPECT_EQ(dir.read("out/document.txt"),
              "Our own manual\nSecond line\n        indented\n");  // tabs as laid out
    EXPECT_EQ(dir.read("out/farewell.txt"), "|11Bye \xE2\x96\x91\n");
    // The art left out came from a template with art of its own: that template's.
    ASSERT_EQ(qordox_make(dir, "--menu menu.ans --exit exit.ans -o own").status, 0);
    ASSERT_EQ(qordox_make(dir, "--text doc.txt --template own -o again").status, 0);
    ASSERT_EQ(qordox_make(dir, "--extract own_src own").status, 0);
    ASSERT_EQ(qordox_make(dir, "--extract again_src again").status, 0);
    EXPECT_EQ(dir.read("again_src/menu.ans"), dir.read("own_src/menu.ans"));
    EXPECT_EQ(dir.read("again_src/exit.ans"), dir.read("own_src/exit.ans"));
}

// The built qordox with its content changed by `change` and its block written again in
// `version` (version 1: as readers made before bright backgrounds are).
std::string reader_with(const std::string& program,
                        const std::function<void(qordox_make::Content&)>& change,
                        std::uint32_t version = qordox::CONTENT_FORMAT_VERSION) {
    const std::size_t at = test::make::block_offset(program);
    const auto* block = reinterpret_cast<const std::uint8_t*>(program.data()) + at;
    qordox_make::Content content = qordox_make::content_of_block(block);
    change(content);
    std::vector<std::uint8_t> made;
    std::string error;
    EXPECT_TRUE(
        qordox_make::block_of_content(content, version, qordox::CONTENT_CAPACITY, made, error))
        << error;
    std::string reader = program;
    reader.replace(at, made.size(), reinterpret_cast<const char*>(made.data()), made.size());
    return reader;
}

// The sources, and beside them "old": the built qordox with its block written in version 1.
void write_version_1_reader(const ScratchDir& dir) {
    test::make::write_sources(dir);
    dir.write("old", reader_with(
                         dir.read("qordox"), [](qordox_make::Content&) {},
                         qordox::CONTENT_FORMAT_VERSION_1));
}

TEST(QordoxMake, AVersion1ReaderStillExtractsAndServesAsTemplate) {
    ScratchDir dir;
    write_version_1_reader(dir);
    ASSERT_EQ(block_of(dir.read("old"))[qordox::CONTENT_VERSION_AT], 1);
    const auto extract = qordox_make(dir, "--extract old_src old");
    ASSERT_EQ(extract.status, 0) << extract.output;
    ASSERT_EQ(qordox_make(dir, "--extract src qordox").status, 0);
    for (const char* file : {"document.txt", "farewell.txt"}) {
        EXPECT_EQ(dir.read(std::string("old_src/") + file), dir.read(std::string("src/") + file));
    }
    const auto make =
        qordox_make(dir, "-q --text doc.txt --farewell '|10Old' --template old -o new");
    ASSERT_EQ(make.status, 0) << make.output;
    EXPECT_EQ(make.output, test::make::SHORT_TEXT_WARNING);
    // The new block is of version 1 too, the one format its program is sure to read.
    const std::string block = block_of(dir.read("new"));
    EXPECT_EQ(block[qordox::CONTENT_VERSION_AT], 1);
    ASSERT_EQ(qordox_make(dir, "--extract new_src new").status, 0);
    EXPECT_EQ(dir.read("new_src/document.txt"), "Our own manual\nSecond line\n        indented\n");
    EXPECT_EQ(dir.read("new_src/farewell.txt"), "|10Old\n");
}

// The title is --title's, and what --extract writes back; made again with it, the same reader.
// Glyphs of codes 1-31 are fine in a title, which is never drawn on the screen.
TEST(QordoxMake, TheTitleGivenIsExtractedAndMadeAgain) {
    ScratchDir dir;
    test::make::write_sources(dir);
    const std::string title = "Tide \xE2\x98\xBA tables & \xC3\xA9t\xC3\xA9 | \xE2\x96\x91";
    const auto make = qordox_make(dir, "--text doc.txt --title '" + title + "' -o reader");
    ASSERT_EQ(make.status, 0) << make.output;
    ASSERT_EQ(qordox_make(dir, "--extract src reader").status, 0);
    EXPECT_EQ(dir.read("src/title.txt"), title + "\n");
    const auto again = qordox_make(dir,
                                   "--text src/document.txt --menu src/menu.ans --exit src/exit.ans"
                                   " --farewell \"$(cat src/farewell.txt)\""
                                   " --title \"$(cat src/title.txt)\" -o again");
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_EQ(dir.read("again"), dir.read("reader"));
    // Given over a template that has a title, an empty one leaves the reader without.
    ASSERT_EQ(qordox_make(dir, "--title '' --template reader -o untitled").status, 0);
    ASSERT_EQ(qordox_make(dir, "--extract plain untitled").status, 0);
    EXPECT_EQ(dir.read("plain/title.txt"), "\n");
}

// Art with bright backgrounds and a SAUCE record titled "Bright".
const std::string ICE_ART = CMAKE_READER_SOURCES "/art/moebius_ice.ans";

TEST(QordoxMake, TheTitleIsTheMenuArtsSauceTitleUnlessGiven) {
    ScratchDir dir;
    test::make::write_sources(dir);
    // The title of the reader made with `arguments` as `reader`.
    const auto title_of = [&](const std::string& arguments, const std::string& reader) {
        const auto made = qordox_make(dir, arguments + " -o " + reader);
        EXPECT_EQ(made.status, 0) << made.output;
        EXPECT_EQ(qordox_make(dir, "--extract src " + reader).status, 0);
        return dir.read("src/title.txt");
    };
    EXPECT_EQ(title_of("--menu " + ICE_ART, "first"), "Bright\n");
    EXPECT_EQ(title_of("--menu " + ICE_ART + " --title 'Tide tables'", "given"), "Tide tables\n");
    EXPECT_EQ(title_of("--text doc.txt --template given", "kept"), "Tide tables\n");
    EXPECT_EQ(title_of("--menu menu.ans --template given", "none"), "\n");  // art without SAUCE
}

// A template whose block is of version 1 cannot say that a screen has bright backgrounds, nor
// keep a title: art that needs them is refused, a title is dropped with a warning.
TEST(QordoxMake, AVersion1TemplateRefusesBrightBackgroundsAndDropsTheTitle) {
    ScratchDir dir;
    write_version_1_reader(dir);
    const auto bright = qordox_make(dir, "--menu " + ICE_ART + " --template old -o out");
    EXPECT_EQ(bright.status, 1);
    EXPECT_TRUE(bright.output.ends_with(
        "\nold: this reader cannot show bright backgrounds (its content block is of version "
        "1); give a newer qordox as --template\n"))
        << bright.output;
    EXPECT_FALSE(std::filesystem::exists(dir.path("out")));
    const auto titled = qordox_make(dir, "--title Named --template old -o out");
    EXPECT_EQ(titled.status, 0) << titled.output;
    EXPECT_NE(titled.output.find("old: warning: this reader's content block is of version 1, "
                                 "which keeps no title and no SAUCE record\n"),
              std::string::npos)
        << titled.output;
    EXPECT_EQ(block_of(dir.read("out"))[qordox::CONTENT_VERSION_AT], 1);
}

TEST(QordoxMake, AStrippedTemplateServesAsWell) {
    ScratchDir dir;
    test::make::write_sources(dir);
    ASSERT_EQ(test::tools::run_tool("strip " + dir.path("qordox").string()).status, 0);
    ASSERT_EQ(test::tools::run_tool("nm " + dir.path("qordox").string()).output,
              "nm: " + dir.path("qordox").string() + ": no symbols\n");
    ASSERT_EQ(qordox_make(dir, "--text doc.txt --template qordox -o reader").status, 0);
    ASSERT_EQ(qordox_make(dir, "--extract out reader").status, 0);
    EXPECT_EQ(dir.read("out/document.txt"), "Our own manual\nSecond line\n        indented\n");
}

// A document as real ones come: a typographic apostrophe, a form feed, a paragraph on one
// long line. --wrap folds it, the rest is replaced, and one warning per kind says so;
// --strict refuses the apostrophe instead.
TEST(QordoxMake, TakesARealDocumentAndTellsWhatItChanged) {
    ScratchDir dir;
    test::make::write_sources(dir);
    const std::string paragraph =
        "Each of these words is a word that a reader reads, and the "
        "line they make is wider than the screen is.";
    dir.write("real.txt", "It\xE2\x80\x99s ours.\n\f\n" + paragraph + "\n" + test::make::PAGE_TEXT);
    const auto run = qordox_make(dir, "--wrap --text real.txt -q -o reader");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output,
              "real.txt:1:3: warning: a character outside code page 437, replaced by a plain "
              "stand-in\n"
              "real.txt:2:1: warning: a form feed, made an empty line\n"
              "real.txt:3:81: warning: a line wider than 80 columns, folded at spaces\n");
    ASSERT_EQ(qordox_make(dir, "--extract out reader").status, 0);
    EXPECT_EQ(dir.read("out/document.txt"),
              "It's ours.\n\nEach of these words is a word that a reader reads, and the line "
              "they make is\nwider than the screen is.\n" +
                  test::make::PAGE_TEXT);

    const auto strict = qordox_make(dir, "--strict --wrap --check --text real.txt");
    EXPECT_EQ(strict.status, 1);
    EXPECT_EQ(strict.output,
              "real.txt:1:3: character U+2019 '\xE2\x80\x99' is not in code page 437\n"
              "real.txt:2:1: warning: a form feed, made an empty line\n"
              "real.txt:3:81: warning: a line wider than 80 columns, folded at spaces\n");
    const auto unfolded = qordox_make(dir, "--check --text real.txt");
    EXPECT_EQ(unfolded.status, 1);
    EXPECT_EQ(unfolded.output,
              "real.txt:3:81: line is 102 columns wide; a line holds at most 80: --wrap folds it "
              "at spaces, --cut cuts it at column 80\n"
              "real.txt:1:3: warning: a character outside code page 437, replaced by a plain "
              "stand-in\n"
              "real.txt:2:1: warning: a form feed, made an empty line\n");
}

TEST(QordoxMake, WarnsOfMenuItemRowsWithoutALabel) {
    ScratchDir dir;
    test::make::write_sources(dir);
    dir.write("low.ans", "\x1b[17;40HRead it\x1b[19;32HSave it");
    const auto run = qordox_make(dir, "--menu low.ans --quiet -o reader");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output,
              "low.ans: warning: row 18, columns 30-51 are blank, but the menu highlights its "
              "second (the export) item there: put the item's label in those cells\n");
    EXPECT_TRUE(std::filesystem::exists(dir.path("reader")));
    const auto empty = qordox_make(dir, "--check --menu exit.ans");
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.output,
              "exit.ans: warning: row 17, columns 30-51 are blank, but the menu highlights its "
              "first (the viewer) item there: put the item's label in those cells\n"
              "exit.ans: warning: row 18, columns 30-51 are blank, but the menu highlights its "
              "second (the export) item there: put the item's label in those cells\n"
              "all sound: --menu exit.ans: packed in 34 of 8192 bytes\n");
}

// The title --check tells is the one a reader of the same inputs carries: here, without art or
// a title of its own, the document's file name.
TEST(QordoxMake, CheckTellsTheTitleOfATextAlone) {
    ScratchDir dir;
    test::make::write_sources(dir);
    const auto check = qordox_make(dir, "--check --text doc.txt");
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_EQ(check.output, test::make::SHORT_TEXT_WARNING +
                                "all sound: \"doc\"; --text doc.txt: UTF-8, 3 lines, 62 of "
                                "300000 bytes\n");
    ASSERT_EQ(qordox_make(dir, "--text doc.txt --template qordox -o reader").status, 0);
    ASSERT_EQ(qordox_make(dir, "--extract parts reader").status, 0);
    EXPECT_EQ(dir.read("parts/title.txt"), "doc\n");
}

TEST(QordoxMake, CheckValidatesAndWritesNothing) {
    ScratchDir dir;
    test::make::write_sources(dir);
    const auto good = qordox_make(dir,
                                  "--check --text doc.txt --menu menu.ans --exit exit.ans "
                                  "--farewell '|14Bye'");
    EXPECT_EQ(good.status, 0) << good.output;
    EXPECT_EQ(good.output,
              test::make::SHORT_TEXT_WARNING +
                  "all sound: --text doc.txt: UTF-8, 3 lines, 62 of 300000 bytes; --menu "
                  "menu.ans: packed in 57 of 8192 bytes; --exit exit.ans: packed in "
                  "34 of 8192 bytes; --farewell: 3 of 80 columns\n");
    dir.write("bad.txt", "x\n\x7F\n");
    const auto bad = qordox_make(dir, "--check --text bad.txt");
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.output, "bad.txt:2:1: control character U+007F\n");
    const auto entries = std::filesystem::directory_iterator(dir.path(""));
    EXPECT_EQ(std::distance(begin(entries), end(entries)), 5);
}

// The program's own screens, read back from the preview's art.
TEST(QordoxMake, PreviewShowsWhatTheReaderWouldShow) {
    ScratchDir dir;
    test::make::write_sources(dir);
    const auto run = qordox_make(
        dir, "--preview shown --text doc.txt --menu menu.ans --exit exit.ans --farewell '|14Bye'");
    ASSERT_EQ(run.status, 0) << run.output;
    const auto screen = [&](const std::string& name) {
        const auto read = screenpack::read_ans(
            dir.read("shown/" + name), name, screenpack::Encoding::automatic, pc::code_page_437());
        EXPECT_TRUE(read.ok()) << name;
        return read.grid;
    };
    const auto text_at = [](const screenpack::ArtGrid& grid, int row, int col, int length) {
        std::string text;
        for (int c = col; c < col + length; ++c) {
            text.push_back(static_cast<char>(screenpack::cell_at(grid, c - 1, row - 1).ch));
        }
        return text;
    };
    const auto menu = screen("menu.ans");
    EXPECT_EQ(text_at(menu, 17, 32, 7), "Read it");
    EXPECT_EQ(screenpack::cell_at(menu, 31, 16).attr, 0x1F);  // white on blue: highlighted
    // The second item keeps the art's own colours until the highlight first moves.
    EXPECT_EQ(screenpack::cell_at(menu, 31, 17).attr, 0x0F);
    EXPECT_EQ(text_at(screen("viewer.ans"), 4, 1, 14), "Our own manual");
    EXPECT_EQ(text_at(screen("exit.ans"), 1, 1, 7), "See you");
    const auto farewell = screen("farewell.ans");
    EXPECT_EQ(text_at(farewell, 1, 1, 3), "Bye");
    EXPECT_EQ(screenpack::cell_at(farewell, 0, 0).attr, 0x0E);
}

}  // namespace

namespace {

// A PNG's width and height, from its header chunk.
std::pair<unsigned, unsigned> png_size(const std::string& png) {
    const auto be32 = [&](std::size_t at) {
        unsigned value = 0;
        for (std::size_t i = at; i < at + 4 && i < png.size(); ++i) {
            value = value << 8 | static_cast<unsigned char>(png[i]);
        }
        return value;
    };
    return {be32(16), be32(20)};
}

TEST(QordoxMake, PreviewPicturesShowAll25Rows) {
    if (test::tools::run_tool("command -v ansilove").status != 0) {
        GTEST_SKIP() << "ansilove is not installed";
    }
    ScratchDir dir;
    test::make::write_sources(dir);
    const auto run = qordox_make(dir, "--preview shown --exit exit.ans");
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.output,
              "shown: wrote menu.ans, viewer.ans, exit.ans and farewell.ans, each with its PNG "
              "picture\n");
    // 80 columns of 8 pixels and 25 rows of 16, even where the screen ends on row 1.
    for (const char* name : {"menu", "viewer", "exit", "farewell"}) {
        EXPECT_EQ(png_size(dir.read(std::string("shown/") + name + ".png")),
                  std::make_pair(640u, 400u))
            << name;
    }
}

// The background colour of ansilove's picture at pixel (x, y), as ImageMagick reads it.
std::string pixel_at(const std::filesystem::path& png, int x, int y) {
    return test::tools::run_tool("convert '" + png.string() + "' -format '%[pixel:p{" +
                                 std::to_string(x) + "," + std::to_string(y) + "}]' info:-")
        .output;
}

// A screen of bright backgrounds is drawn with ansilove's iCE colours, one of blink without.
TEST(QordoxMake, PreviewPicturesShowBrightBackgroundsWhereTheScreenHasThem) {
    if (test::tools::run_tool("command -v ansilove && command -v convert").status != 0) {
        GTEST_SKIP() << "ansilove or ImageMagick is not installed";
    }
    ScratchDir dir;
    test::make::write_sources(dir);
    dir.write("ice", reader_with(dir.read("qordox"), [](qordox_make::Content& content) {
                  content.menu = {15, 17, 27, 'M', 24, 0};  // white on blue, bit 7
                  content.exit = content.menu;
                  content.menu_record.bright_backgrounds = true;
              }));
    const auto run = qordox_make(dir, "--preview shown --template ice");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(pixel_at(dir.path("shown/menu.png"), 0, 0), "srgb(85,85,255)");  // light blue
    EXPECT_EQ(pixel_at(dir.path("shown/exit.png"), 0, 0), "srgb(0,0,170)");    // blue
}

TEST(QordoxMake, PreviewSaysWhenItDrawsNoPictures) {
    ScratchDir dir;
    test::make::write_sources(dir);
    const auto without = test::tools::run_tool("cd '" + dir.path("").string() +
                                               "' && PATH=/nonexistent " QORDOX_MAKE
                                               " --preview shown --exit exit.ans");
    ASSERT_EQ(without.status, 0) << without.output;
    EXPECT_EQ(without.output,
              "shown: wrote menu.ans, viewer.ans, exit.ans and farewell.ans; no PNG pictures: "
              "ansilove is not installed\n");
    EXPECT_TRUE(std::filesystem::exists(dir.path("shown/exit.ans")));
    EXPECT_FALSE(std::filesystem::exists(dir.path("shown/exit.png")));
}

}  // namespace
