// Readers in a DOS code page other than 437: the page chosen, kept in the block, told by
// --check and --extract, and the inputs that cannot go with it.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>

#include "data/content_block_format.h"
#include "make_run.h"
#include "qordox_make/content.h"

namespace {

using test::make::qordox_make;
using test::tools::ScratchDir;

// "Привет, мир" and "Кот Борис" in code page 866, over 22 lines so that no warning comes.
std::string cyrillic_866_text() {
    std::string text =
        "\x8f\xe0\xa8\xa2\xa5\xe2, \xac\xa8\xe0\n\x8a\xae\xe2 \x81\xae\xe0\xa8\xe1\n";
    for (int line = 0; line < 22; ++line) {
        text += "line\n";
    }
    return text;
}

qordox_make::Content content_of(const std::string& program) {
    const std::size_t at = test::make::block_offset(program);
    EXPECT_NE(at, std::string::npos);
    return qordox_make::content_of_block(reinterpret_cast<const std::uint8_t*>(program.data()) +
                                         at);
}

TEST(CodePageReader, KeepsItsPageInTheBlockAndTellsIt) {
    ScratchDir dir;
    dir.write("qordox", test::make::built_qordox());
    dir.write("ru.txt", cyrillic_866_text());
    const auto make = qordox_make(
        dir, "--text ru.txt --code-page 866 --encoding cp866 --template qordox -o reader");
    ASSERT_EQ(make.status, 0) << make.output;
    const std::string reader = dir.read("reader");
    const std::size_t at = test::make::block_offset(reader);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(static_cast<unsigned char>(reader[at + qordox::CONTENT_VERSION_AT]),
              qordox::CONTENT_FORMAT_VERSION);
    const qordox_make::Content content = content_of(reader);
    EXPECT_EQ(content.code_page, 866);
    const std::string image(content.image.begin(), content.image.end());
    EXPECT_NE(image.find("\x8f\xe0\xa8\xa2\xa5\xe2, \xac\xa8\xe0"), std::string::npos);

    const auto check = qordox_make(dir, "--check --text ru.txt --code-page 866");
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_NE(check.output.find("; code page 866;"), std::string::npos) << check.output;

    const auto extract = qordox_make(dir, "--extract parts reader");
    EXPECT_EQ(extract.status, 0) << extract.output;
    EXPECT_NE(extract.output.find(
                  "reader: in code page 866: make a reader of these files with --code-page 866\n"),
              std::string::npos)
        << extract.output;
}

// Without --code-page, the reader stays in its template's page; a 437 reader's block keeps its
// older version.
TEST(CodePageReader, TakesItsTemplatesPageWhenNoneIsGiven) {
    ScratchDir dir;
    dir.write("qordox", test::make::built_qordox());
    dir.write("ru.txt", cyrillic_866_text());
    ASSERT_EQ(qordox_make(dir, "--text ru.txt --code-page 866 --template qordox -o r866").status,
              0);
    dir.write("more.txt", cyrillic_866_text() + "more\n");
    const auto again = qordox_make(dir, "--text more.txt --template r866 -o again");
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_EQ(content_of(dir.read("again")).code_page, 866);
    const auto plain = qordox_make(dir, "--text more.txt --template qordox -o r437");
    ASSERT_EQ(plain.status, 0) << plain.output;
    EXPECT_EQ(content_of(dir.read("r437")).code_page, 437);
    const std::string r437 = dir.read("r437");
    EXPECT_LT(static_cast<unsigned char>(r437[test::make::block_offset(r437) + 8]),
              qordox::CONTENT_FORMAT_VERSION);
}

// A UTF-8 line of each script, and its bytes in its page (as iconv -t CPnnn gives them).
struct PagedLine {
    unsigned page;
    std::string utf8;
    std::string bytes;
};

const PagedLine PAGED_LINES[] = {
    {866, "Кот Борис", "\x8a\xae\xe2 \x81\xae\xe0\xa8\xe1"},
    {852, "Łódź", "\x9d\xa2\x64\xab"},
    {737, "Ωμέγα", "\x97\xa3\xe2\x9a\x98"},
};

// A UTF-8 document is written into the reader's page, and --extract gives it back in UTF-8;
// as a Markdown list in a page without the bullet dot, it takes the page's middle dot.
TEST(CodePageReader, WritesAUtf8DocumentInItsPageAndGivesItBack) {
    for (const PagedLine& line : PAGED_LINES) {
        ScratchDir dir;
        dir.write("qordox", test::make::built_qordox());
        std::string text = line.utf8 + "\n";
        for (int i = 0; i < 22; ++i) {
            text += "-\n";
        }
        dir.write("doc.txt", text);
        const std::string page = std::to_string(line.page);
        const auto make =
            qordox_make(dir, "--text doc.txt --code-page " + page + " --template qordox -o r");
        ASSERT_EQ(make.status, 0) << make.output;
        const qordox_make::Content content = content_of(dir.read("r"));
        const std::string image(content.image.begin(), content.image.end());
        EXPECT_NE(image.find(line.bytes + '\0'), std::string::npos) << line.page;
        ASSERT_EQ(qordox_make(dir, "--quiet --extract parts r").status, 0);
        EXPECT_EQ(dir.read("parts/document.txt"), text) << line.page;
    }
    ScratchDir dir;
    dir.write("list.md", "- " + PAGED_LINES[1].utf8 + "\n- two\n");
    const auto check = qordox_make(dir, "--check --text list.md --code-page 852");
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_EQ(check.output.find("warning: a character"), std::string::npos) << check.output;
}

struct Refusal {
    const char* what;
    const char* args;
    std::string error;
};

class CodePageRefusal : public ::testing::TestWithParam<Refusal> {};

// Each refusal is one line, and no reader is written.
TEST_P(CodePageRefusal, IsOneLineAndWritesNothing) {
    ScratchDir dir;
    dir.write("qordox", test::make::built_qordox());
    dir.write("ru.txt", cyrillic_866_text());
    ASSERT_EQ(qordox_make(dir, "--text ru.txt --code-page 866 --template qordox -o r866").status,
              0);
    const auto run = qordox_make(dir, GetParam().args);
    EXPECT_EQ(run.status, 1) << GetParam().what;
    EXPECT_EQ(run.output, GetParam().error) << GetParam().what;
    EXPECT_FALSE(std::filesystem::exists(dir.path("out"))) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, CodePageRefusal,
    ::testing::Values(
        Refusal{"a reading in another page",
                "--text ru.txt --code-page 866 --encoding cp437 -o out",
                "qordox-make: --encoding cp437 reads the document in another code page than the "
                "reader's 866; give --encoding cp866 or --code-page 437\n"},
        Refusal{"a template's screen kept in its own page",
                "--text ru.txt --code-page 852 --template r866 -o out",
                "r866: its menu screen is in code page 866, not the reader's 852; give --menu "
                "too\n"}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& c : name) {
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

}  // namespace
