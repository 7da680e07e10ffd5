// qordox-make's errors: one line each, FILE:LINE:COL for the sources, status 1, nothing written.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "make_run.h"

namespace {

using test::make::qordox_make;
using test::tools::ScratchDir;

struct ErrorCase {
    const char* what;
    std::map<std::string, std::string> files;
    std::string arguments;
    std::string output;
};

class MakeRefuses : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(MakeRefuses, WithActionableLinesAndWritesNothing) {
    const ErrorCase& c = GetParam();
    ScratchDir dir;
    for (const auto& [name, contents] : c.files) {
        dir.write(name, contents);
    }
    const auto run = qordox_make(dir, c.arguments + " -o out");
    EXPECT_EQ(run.status, 1) << c.what;
    EXPECT_EQ(run.output, c.output) << c.what;
    EXPECT_FALSE(std::filesystem::exists(dir.path("out"))) << c.what;
    const auto entries = std::filesystem::directory_iterator(dir.path(""));
    EXPECT_EQ(std::distance(begin(entries), end(entries)), static_cast<long>(c.files.size()))
        << c.what << ": a temporary file was left";
}

INSTANTIATE_TEST_SUITE_P(
    Sources, MakeRefuses,
    ::testing::Values(
        ErrorCase{"a character outside code page 437, with --strict",
                  {{"doc.txt", "ok\n\tab\xE2\x82\xAC\n"}},
                  "--text doc.txt --strict",
                  "doc.txt:2:4: character U+20AC '\xE2\x82\xAC' is not in code page 437\n"},
        ErrorCase{"a line too wide",
                  {{"doc.txt", "ok\n" + std::string(81, 'x') + "\n"}},
                  "--text doc.txt",
                  "doc.txt:2:81: line is 81 columns wide; a line holds at most 80"
                  ": --wrap folds it at spaces, --cut cuts it at column 80\n"},
        ErrorCase{"one line",
                  {{"doc.txt", "alone\n"}},
                  "--text doc.txt",
                  "doc.txt:1:1: a document needs at least 2 lines; this one has 1\n"},
        ErrorCase{"art wider than the screen",
                  {{"menu.ans", "\x1b[17;30HRead\x1b[18;95HSave"}},
                  "--menu menu.ans",
                  "menu.ans:1:13: the art is wider than 80 columns: ESC[18;95H moves to column "
                  "95\n"},
        ErrorCase{"a window below the art's last row",
                  {{"exit.ans", "one\r\ntwo\r\n"}},
                  "--exit exit.ans --exit-from 3",
                  "exit.ans: --exit-from 3: the art has 2 rows\n"},
        ErrorCase{"every error of every input in one run",
                  {{"doc.txt", "a\x01\nb\n" + std::string(90, 'y') + "\n"},
                   {"exit.ans", "\x1b[2Sx\r\n\x1b[1;90H\x1b[5L"}},
                  "--text doc.txt --exit exit.ans --farewell '|99Bye \xE2\x82\xAC'",
                  "doc.txt:1:2: control character U+0001\n"
                  "doc.txt:3:81: line is 90 columns wide; a line holds at most 80: --wrap folds it "
                  "at spaces, --cut cuts it at column 80\n"
                  "exit.ans:1:1: 2 unsupported escape sequences; the first here: ESC[2S\n"
                  "exit.ans:2:1: the art is wider than 80 columns: ESC[1;90H moves to column 90\n"
                  "--farewell:1:1: a colour code is '|' and two digits from 00 to 16\n"
                  "--farewell:1:8: character U+20AC is not in code page 437\n"},
        ErrorCase{"a missing source",
                  {},
                  "--text nope.txt",
                  "nope.txt: cannot open: No such file or directory\n"},
        ErrorCase{"a title with a control character and one outside code page 437",
                  {},
                  "--title \"$(printf 'Tide\\tt\\342\\202\\254')\"",
                  "--title:1:5: character U+0009 is a control character\n"
                  "--title:1:7: character U+20AC is not in code page 437\n"},
        ErrorCase{"a title too long",
                  {},
                  "--title " + std::string(129, 't'),
                  "--title:1:1: the title is 129 characters long; at most 128 fit\n"}));

INSTANTIATE_TEST_SUITE_P(
    Templates, MakeRefuses,
    ::testing::Values(ErrorCase{"a missing template",
                                {{"doc.txt", "a\nb\n"}},
                                "--text doc.txt --template gone",
                                "gone: cannot open: No such file or directory\n"},
                      ErrorCase{"a text file for a template",
                                {{"doc.txt", "a\nb\n"}, {"notes", "#!/bin/sh\necho hi\n"}},
                                "--text doc.txt --template notes",
                                "notes: not a qordox: neither an ELF nor a PE program\n"},
                      ErrorCase{"another program for a template",
                                {{"doc.txt", "a\nb\n"}},
                                "--text doc.txt --template /bin/true",
                                "/bin/true: not a qordox: it has no section .qordox_content\n"},
                      ErrorCase{"qordox-make itself for a template",
                                {{"doc.txt", "a\nb\n"}},
                                "--text doc.txt --template " QORDOX_MAKE,
                                QORDOX_MAKE ": not a qordox: it has no section .qordox_content\n"},
                      ErrorCase{"a directory for a template",
                                {{"doc.txt", "a\nb\n"}},
                                "--text doc.txt --template /tmp",
                                "/tmp: is a directory, not a qordox\n"}));

TEST(MakeRefuses, OutputInADirectoryThatCannotTakeIt) {
    ScratchDir dir;
    dir.write("doc.txt", test::make::PAGE_TEXT);
    const auto run = qordox_make(dir, "--text doc.txt -o no/such/reader");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, "no/such: cannot create a file there: No such file or directory\n");
}

TEST(MakeRefuses, AnExistingOutputStaysAsItWas) {
    ScratchDir dir;
    dir.write("doc.txt", "a\x01\nb\n");
    dir.write("out", "the old reader");
    EXPECT_EQ(qordox_make(dir, "--text doc.txt -o out").status, 1);
    EXPECT_EQ(dir.read("out"), "the old reader");
}

TEST(MakeRefuses, BadUsageWithOneLineAndAHint) {
    ScratchDir dir;
    const auto run = qordox_make(dir, "--text doc.txt --bogus");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.output,
              "qordox-make: unknown option '--bogus'\n"
              "Try 'qordox-make --help' for more information.\n");
}

}  // namespace

namespace {

// A copy of the built qordox changed by `change`, refused by both making and extracting.
struct DamageCase {
    const char* what;
    std::function<void(std::string& program, std::size_t block)> change;
    std::string reason;
};

class DamagedReader : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedReader, IsRefusedAsTemplateAndForExtract) {
    const DamageCase& c = GetParam();
    ScratchDir dir;
    std::string program = test::make::built_qordox();
    const std::size_t block = test::make::block_offset(program);
    ASSERT_NE(block, std::string::npos);
    c.change(program, block);
    dir.write("reader", program);
    dir.write("doc.txt", "a\nb\n");
    const auto make = qordox_make(dir, "--text doc.txt --template reader -o out");
    EXPECT_EQ(make.status, 1) << c.what;
    EXPECT_EQ(make.output, "reader: " + c.reason + "\n") << c.what;
    EXPECT_FALSE(std::filesystem::exists(dir.path("out")));
    const auto extract = qordox_make(dir, "--extract src reader");
    EXPECT_EQ(extract.status, 1) << c.what;
    EXPECT_EQ(extract.output, "reader: " + c.reason + "\n") << c.what;
    EXPECT_FALSE(std::filesystem::exists(dir.path("src")));
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedReader,
    ::testing::Values(DamageCase{"a flipped byte in the document",
                                 [](std::string& p, std::size_t block) { p[block + 200] ^= 0x01; },
                                 "its content block cannot be used: checksum mismatch"},
                      DamageCase{"a block of another version",
                                 [](std::string& p, std::size_t block) { p[block + 8] = 5; },
                                 "its content block cannot be used: format version 5, expected "
                                 "1 to 4"},
                      DamageCase{"a file cut inside its block",
                                 [](std::string& p, std::size_t block) { p.resize(block + 1000); },
                                 "the file is cut short: its section table lies past its end"},
                      DamageCase{"a file cut before its end",
                                 [](std::string& p, std::size_t) { p.resize(p.size() - 1); },
                                 "the file is cut short: its section table lies past its end"}));

}  // namespace

namespace {

TEST(ExtractRefuses, WritesNoFileWhenOneCannotBeWritten) {
    ScratchDir dir;
    std::filesystem::create_directories(dir.path("src/exit.ans"));
    const auto run = qordox_make(dir, std::string("--extract src ") + QORDOX);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, "src/exit.ans: is a directory; cannot put a file there\n");
    const auto entries = std::filesystem::directory_iterator(dir.path("src"));
    EXPECT_EQ(std::distance(begin(entries), end(entries)), 1) << "only exit.ans/ stays";
}

TEST(MakeRefuses, ADirectoryInTheOutputsPlace) {
    ScratchDir dir;
    dir.write("doc.txt", test::make::PAGE_TEXT);
    std::filesystem::create_directory(dir.path("out"));
    const auto run = qordox_make(dir, "--text doc.txt -o out");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, "out: is a directory; cannot put a file there\n");
}

}  // namespace
