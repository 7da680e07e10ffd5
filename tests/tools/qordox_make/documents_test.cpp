// Documents as their authors have them: code page 437 release notes with SAUCE, and Markdown
// with names in other scripts, made into readers with qordox-make.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "make_run.h"
#include "qordox_make/document_input.h"
#include "text_reading.h"

namespace {

using test::make::qordox_make;
using test::tools::ScratchDir;

std::string fixture(const std::string& name) {
    std::ifstream in(std::string(DOCUMENT_FIXTURES) + "/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(Documents, ReleaseNotesInCodePage437ComeBackAsTheirOwnLines) {
    ScratchDir dir;
    test::make::write_sources(dir);
    const std::string nfo = fixture("release.nfo");
    dir.write("release.nfo", nfo);
    const auto check = qordox_make(dir, "--check --text release.nfo");
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_EQ(check.output,
              "release.nfo:2:79: warning: 2 lines with blanks at their end, which are dropped; "
              "the first here\n"
              "all sound: \"Harbour Lights\"; --text release.nfo: code page 437, 26 lines, 552 "
              "of 300000 bytes\n");

    const auto made = qordox_make(dir, "--text release.nfo --template qordox -o reader");
    ASSERT_EQ(made.status, 0) << made.output;
    ASSERT_EQ(qordox_make(dir, "--extract parts reader").status, 0);
    // The title is the SAUCE record's; the lines are the file's before its ^Z, in UTF-8, with
    // trailing blanks dropped and the tab laid out.
    EXPECT_EQ(dir.read("parts/title.txt"), "Harbour Lights\n");
    std::istringstream lines(tool_text::code_page_text_to_utf8(nfo.substr(0, nfo.find('\x1A'))));
    std::string expected;
    for (std::string line; std::getline(lines, line);) {
        line.erase(line.find_last_not_of(" \r") + 1);
        if (const std::size_t tab = line.find('\t'); tab != std::string::npos) {
            line.replace(tab, 1, std::string(8 - tab % 8, ' '));
        }
        expected += line + "\n";
    }
    EXPECT_EQ(dir.read("parts/document.txt"), expected);
}

TEST(Documents, AnEncodingGivenIsTheOneRead) {
    ScratchDir dir;
    dir.write("release.nfo", fixture("release.nfo"));
    const auto run = qordox_make(dir, "--check --text release.nfo --encoding utf-8");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output.substr(0, run.output.find('\n')),
              "release.nfo:1:1: 10 runs of bytes that are not UTF-8; the first here");
}

TEST(Documents, TooWideLinesNameWrapAndCut) {
    ScratchDir dir;
    dir.write("art.txt", std::string(82, '#') + "\n" + test::make::PAGE_TEXT);
    const auto refused = qordox_make(dir, "--check --text art.txt");
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.output,
              "art.txt:1:81: line is 82 columns wide; a line holds at most 80: --wrap folds it "
              "at spaces, --cut cuts it at column 80\n");
    const auto cut = qordox_make(dir, "--check --text art.txt --cut");
    EXPECT_EQ(cut.status, 0);
    EXPECT_EQ(cut.output.substr(0, cut.output.find('\n')),
              "art.txt:1:81: warning: a line wider than 80 columns, cut at column 80");
}

TEST(Documents, MarkdownWithNamesInOtherScriptsMakesAReaderInOneCommand) {
    ScratchDir dir;
    test::make::write_sources(dir);
    dir.write("README.md", fixture("README.md"));
    const auto made = qordox_make(dir, "--text README.md --template qordox -o reader");
    ASSERT_EQ(made.status, 0) << made.output;
    EXPECT_EQ(made.output.substr(0, made.output.rfind("reader: ")),
              "README.md:3:57: warning: 41 characters of other scripts written in Latin letters; "
              "the first here\n"
              "README.md:36:7: warning: a character with no Latin form, shown as '?'\n"
              "README.md:20:81: warning: a line of code wider than the screen, cut at column "
              "80\n"
              "README.md:30:1: warning: raw HTML, dropped\n");
    ASSERT_EQ(qordox_make(dir, "--extract parts reader").status, 0);
    EXPECT_EQ(dir.read("parts/title.txt"), "Harbour Lights\n");  // its first heading
    const std::string text = dir.read("parts/document.txt");
    EXPECT_NE(text.find("written by Aleksej Smirnov and dwd khn,\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nmake -C build\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n[1] https://example.org/harbour\n"), std::string::npos) << text;

    // --no-markdown shows the file as it stands: its long code line is then too wide.
    const auto as_is = qordox_make(dir, "--check --text README.md --no-markdown");
    EXPECT_EQ(as_is.status, 1);
    // --strict refuses the other scripts, one line for all of them.
    const auto strict = qordox_make(dir, "--check --text README.md --strict");
    EXPECT_EQ(strict.status, 1);
    EXPECT_NE(strict.output.find("characters not in code page 437; the first here: U+0410"),
              std::string::npos)
        << strict.output;
}

TEST(Documents, MarkdownIsTheDefaultForItsNamesOnly) {
    EXPECT_TRUE(qordox_make::is_markdown_name("README.md"));
    EXPECT_TRUE(qordox_make::is_markdown_name("notes.MarkDown"));
    EXPECT_FALSE(qordox_make::is_markdown_name("notes.txt"));
    EXPECT_FALSE(qordox_make::is_markdown_name("md"));
}

}  // namespace
