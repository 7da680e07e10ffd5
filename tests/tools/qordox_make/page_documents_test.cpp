// Documents, farewells and titles of readers in 866, 852 and 737: a UTF-8 text and the same
// text in the page's bytes both end up as the bytes glibc's iconv gives for the page, and come
// back from --extract as the UTF-8 text; what the page lacks is replaced, or refused under
// --strict, and told in the page's name.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstring>
#include <string>
#include <vector>

#include "data/content_block_format.h"
#include "data/document_image.h"
#include "data/little_endian.h"
#include "make_run.h"
#include "qordox_make/content.h"

namespace {

using test::make::qordox_make;
using test::tools::ScratchDir;

bool iconv_knows(unsigned page) {
    const iconv_t to_page = iconv_open(("CP" + std::to_string(page)).c_str(), "UTF-8");
    if (to_page == reinterpret_cast<iconv_t>(-1)) {
        return false;
    }
    iconv_close(to_page);
    return true;
}

// `utf8` in code page `page`, as iconv writes it; empty when iconv cannot.
std::string iconv_to_page(const std::string& utf8, unsigned page) {
    const iconv_t to_page = iconv_open(("CP" + std::to_string(page)).c_str(), "UTF-8");
    if (to_page == reinterpret_cast<iconv_t>(-1)) {
        return {};
    }
    std::string in = utf8;
    std::string out(4 * utf8.size() + 4, '\0');
    char* in_at = in.data();
    char* out_at = out.data();
    std::size_t in_left = in.size();
    std::size_t out_left = out.size();
    const std::size_t done = iconv(to_page, &in_at, &in_left, &out_at, &out_left);
    iconv_close(to_page);
    if (done == static_cast<std::size_t>(-1)) {
        return {};
    }
    out.resize(out.size() - out_left);
    return out;
}

// The document image's lines, as the bytes they hold.
std::vector<std::string> image_lines(const std::string& program) {
    const std::size_t at = test::make::block_offset(program);
    EXPECT_NE(at, std::string::npos);
    const qordox_make::Content content =
        qordox_make::content_of_block(reinterpret_cast<const std::uint8_t*>(program.data()) + at);
    const std::vector<std::uint8_t>& image = content.image;
    const std::size_t count = qordox::read_u16(image.data() + qordox::IMAGE_LINE_COUNT_AT);
    const std::size_t table = qordox::read_u32(image.data() + qordox::IMAGE_TABLE_OFFSET_AT);
    std::vector<std::string> lines;
    for (std::size_t k = 0; k < count; ++k) {
        const char* first = reinterpret_cast<const char*>(image.data()) +
                            qordox::read_u32(image.data() + table + 4 * k);
        lines.emplace_back(first, strnlen(first, image.size()));
    }
    return lines;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
         start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

struct PageText {
    unsigned page;
    std::string utf8;  // lines of the page's own letters and signs, over the viewer's 22 rows
};

std::string page_filling(std::string text) {
    for (int line = 0; line < 22; ++line) {
        text += "-\n";
    }
    return text;
}

const PageText PAGE_TEXTS[] = {
    {866, page_filling("Съешь же ещё этих мягких французских булок, да выпей чаю.\n"
                       "ЖЁЛТЫЙ № 5: \"нет\" - только ° и ∙ в строке ¤1 √ ■ ╔═╗\n")},
    {852, page_filling("Zażółć gęślą jaźń; Příliš žluťoučký kůň úpěl ďábelské ódy.\n"
                       "ŁÓDŹ ŚWIĘTA «Ąę» ß ÷ ×\n")},
    {737, page_filling("Ξεσκεπάζω την ψυχοφθόρα βδελυγμία· ΑΒΓΔ ωάέήίόύώ ϊϋ\n"
                       "ΠΟΛΥ ΚΑΛΑ ± ≥ ≤ ° ∙ √\n")},
};

// The UTF-8 text and the same text as iconv writes it in the page, each made into a reader of
// the page: the lines are iconv's bytes, --check names the reading, --extract gives the UTF-8
// text back.
TEST(PageDocuments, ReadUtf8AndThePagesBytesAsIconvWritesThem) {
    for (const PageText& c : PAGE_TEXTS) {
        if (!iconv_knows(c.page)) {
            GTEST_SKIP() << "this machine's iconv has no CP" << c.page;
        }
        const std::string bytes = iconv_to_page(c.utf8, c.page);
        ASSERT_FALSE(bytes.empty()) << c.page;
        const std::string page = std::to_string(c.page);
        ScratchDir dir;
        dir.write("qordox", test::make::built_qordox());
        dir.write("utf8.txt", c.utf8);
        dir.write("dos.txt", bytes);
        for (const char* name : {"utf8.txt", "dos.txt"}) {
            const std::string file = name;
            const bool dos = file == "dos.txt";
            const std::string inputs =
                std::string("--text ").append(file).append(" --code-page ").append(page);
            const auto check = qordox_make(dir, "--check " + inputs);
            EXPECT_EQ(check.status, 0) << check.output;
            const std::string reading = dos ? "code page " + page : "UTF-8";
            const std::string told =
                std::string("--text ").append(file).append(": ").append(reading).append(",");
            EXPECT_NE(check.output.find(told), std::string::npos) << check.output;
            EXPECT_EQ(check.output.find("warning"), std::string::npos) << check.output;
            const auto make = qordox_make(dir, "--quiet " + inputs + " --template qordox -o r");
            ASSERT_EQ(make.status, 0) << make.output;
            EXPECT_EQ(image_lines(dir.read("r")), lines_of(bytes)) << c.page << " " << file;
            ASSERT_EQ(qordox_make(dir, "--quiet --extract parts r").status, 0);
            EXPECT_EQ(dir.read("parts/document.txt"), c.utf8) << c.page << " " << file;
        }
    }
}

struct Lacking {
    unsigned page;
    std::string line;
    std::string in_page;  // the line as the reader holds it, in UTF-8
    std::string warning;
    std::string refusal;  // under --strict
};

// Per page, a character it lacks: a stand-in that the page holds, else Latin letters; under
// --strict, refused. Every message names the page.
TEST(PageDocuments, ReplaceWhatThePageLacksOrRefuseIt) {
    const Lacking cases[] = {
        {866, "Ωμέγα • Łódź", "Omega ∙ Lodz",
         "doc.txt:1:1: warning: 6 characters of other scripts written in Latin letters; the "
         "first here\n"
         "doc.txt:1:7: warning: 3 characters outside code page 866 replaced by plain stand-ins; "
         "the first here\n",
         "doc.txt:1:1: 8 characters not in code page 866; the first here: U+03A9 'Ω'\n"
         "doc.txt:1:7: character U+2022 '•' is code page 866 control code 7, which a document "
         "cannot hold\n"},
        {852, "Привет • ok", "Privet * ok",
         "doc.txt:1:1: warning: 6 characters of other scripts written in Latin letters; the "
         "first here\n"
         "doc.txt:1:8: warning: a character outside code page 852, replaced by a plain stand-in\n",
         "doc.txt:1:1: 6 characters not in code page 852; the first here: U+041F 'П'\n"
         "doc.txt:1:8: character U+2022 '•' is code page 852 control code 7, which a document "
         "cannot hold\n"},
        {737, "«Жук», è.", "\"Zuk\", e.",
         "doc.txt:1:1: warning: 2 characters outside code page 737 replaced by plain stand-ins; "
         "the first here\n"
         "doc.txt:1:2: warning: 4 characters of other scripts written in Latin letters; the "
         "first here\n",
         "doc.txt:1:1: 6 characters not in code page 737; the first here: U+00AB '«'\n"},
    };
    for (const Lacking& c : cases) {
        const std::string page = std::to_string(c.page);
        ScratchDir dir;
        dir.write("qordox", test::make::built_qordox());
        dir.write("doc.txt", page_filling(c.line + "\n"));
        const auto make = qordox_make(
            dir, "--quiet --text doc.txt --code-page " + page + " --template qordox -o r");
        ASSERT_EQ(make.status, 0) << make.output;
        EXPECT_EQ(make.output, c.warning) << c.page;
        ASSERT_EQ(qordox_make(dir, "--quiet --extract parts r").status, 0);
        EXPECT_EQ(lines_of(dir.read("parts/document.txt")).front(), c.in_page) << c.page;
        const auto strict =
            qordox_make(dir, "--strict --text doc.txt --code-page " + page + " -o refused");
        EXPECT_EQ(strict.status, 1) << c.page;
        EXPECT_EQ(strict.output, c.refusal) << c.page;
    }
}

// The farewell and the title are written in the page and given back in UTF-8.
TEST(PageDocuments, WriteTheFarewellAndTitleInThePage) {
    if (!iconv_knows(866)) {
        GTEST_SKIP() << "this machine's iconv has no CP866";
    }
    ScratchDir dir;
    dir.write("qordox", test::make::built_qordox());
    dir.write("doc.txt", page_filling("x\n"));
    const auto make = qordox_make(dir,
                                  "--quiet --text doc.txt --code-page 866 --template qordox "
                                  "--farewell '|14До свидания!' --title 'Кот Борис' -o r");
    ASSERT_EQ(make.status, 0) << make.output;
    const std::string program = dir.read("r");
    const qordox_make::Content content = qordox_make::content_of_block(
        reinterpret_cast<const std::uint8_t*>(program.data()) + test::make::block_offset(program));
    EXPECT_EQ(content.farewell, "|14" + iconv_to_page("До свидания!", 866));
    EXPECT_EQ(content.title, iconv_to_page("Кот Борис", 866));
    ASSERT_EQ(qordox_make(dir, "--quiet --extract parts r").status, 0);
    EXPECT_EQ(dir.read("parts/farewell.txt"), "|14До свидания!\n");
    EXPECT_EQ(dir.read("parts/title.txt"), "Кот Борис\n");
    const auto refused = qordox_make(
        dir, "--text doc.txt --code-page 866 --farewell 'Ωmega' --title 'Ωmega' -o refused");
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.output,
              "--farewell:1:1: character U+03A9 is not in code page 866\n"
              "--title:1:1: character U+03A9 is not in code page 866\n");
}

}  // namespace
