#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docimage/character_mapping.h"
#include "docimage/latin_transliterator.h"
#include "docimage/markdown_layout.h"
#include "stand_ins.h"
#include "utf8.h"

namespace {

using docimage::lay_out_markdown;

struct LayoutCase {
    const char* what;
    std::string markdown;
    std::string text;
};

class MarkdownLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(MarkdownLayout, LaysOutForTheScreen) {
    const auto laid_out = lay_out_markdown(GetParam().markdown, "r.md");
    EXPECT_EQ(laid_out.text, GetParam().text) << GetParam().what;
}

const std::string LONG_WORDS = "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu";

INSTANTIATE_TEST_SUITE_P(
    Blocks, MarkdownLayout,
    ::testing::Values(
        LayoutCase{"headings of three levels", "# Top\n\n## Second\n\n### third one\n",
                   "Top\n\xE2\x95\x90\xE2\x95\x90\xE2\x95\x90\n\nSecond\n" +
                       std::string("\xE2\x94\x80\xE2\x94\x80\xE2\x94\x80\xE2\x94\x80\xE2\x94\x80"
                                   "\xE2\x94\x80") +
                       "\n\nTHIRD ONE\n"},
        LayoutCase{"a paragraph filled, emphasis gone",
                   "**" + LONG_WORDS + "** *" + LONG_WORDS + "*\n",
                   "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu alpha beta\n"
                   "gamma delta epsilon zeta eta theta iota kappa lambda mu\n"},
        LayoutCase{
            "a list item's hanging indent", "- " + LONG_WORDS + " " + LONG_WORDS + "\n- two\n",
            "\xE2\x88\x99 alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu "
            "alpha beta\n  gamma delta epsilon zeta eta theta iota kappa lambda mu\n"
            "\xE2\x88\x99 two\n"},
        LayoutCase{"links numbered once, their addresses after the paragraph",
                   "See [a](http://x/a), <http://x/b> and [again](http://x/a).\n\nNext.\n",
                   "See a [1], http://x/b and again [1].\n[1] http://x/a\n\nNext.\n"},
        LayoutCase{"a code block kept as it is, cut at 80",
                   "```\n  keep   spacing\n" + std::string(85, 'c') + "\n```\n",
                   "  keep   spacing\n" + std::string(80, 'c') + "\n"},
        LayoutCase{"an image and raw HTML", "![alt text](p.png) <b>x</b>\n",
                   "[image: alt text] x\n"},
        LayoutCase{"a table", "| a | bb |\n|---|---|\n| 1 | 2 |\n",
                   "\xE2\x94\x8C\xE2\x94\x80\xE2\x94\x80\xE2\x94\x80\xE2\x94\xAC\xE2\x94\x80\xE2"
                   "\x94\x80\xE2\x94\x80\xE2\x94\x80\xE2\x94\x90\n"
                   "\xE2\x94\x82 a \xE2\x94\x82 bb \xE2\x94\x82\n"
                   "\xE2\x94\x9C\xE2\x94\x80\xE2\x94\x80\xE2\x94\x80\xE2\x94\xBC\xE2\x94\x80\xE2"
                   "\x94\x80\xE2\x94\x80\xE2\x94\x80\xE2\x94\xA4\n"
                   "\xE2\x94\x82 1 \xE2\x94\x82 2  \xE2\x94\x82\n"
                   "\xE2\x94\x94\xE2\x94\x80\xE2\x94\x80\xE2\x94\x80\xE2\x94\xB4\xE2\x94\x80\xE2"
                   "\x94\x80\xE2\x94\x80\xE2\x94\x80\xE2\x94\x98\n"}));

TEST(MarkdownLayout, WarnsOfCutCodeAndDroppedHtmlAtTheirSourcePlaces) {
    const auto laid_out =
        lay_out_markdown("<div>x</div>\n\ntext <i>y</i>\n\n    " + std::string(90, 'c') + "\n    " +
                             std::string(81, 'd') + "\n",
                         "r.md");
    EXPECT_EQ(laid_out.warnings,
              (std::vector<std::string>{
                  "r.md:1:1: warning: 3 pieces of raw HTML dropped; the first here",
                  "r.md:5:81: warning: 2 lines of code wider than the screen, cut at column 80; "
                  "the first here"}));
}

// Every line fits the screen, however deep the nesting or wide the table.
TEST(MarkdownLayout, KeepsEveryLineWithinTheWidth) {
    std::string deep;
    for (int depth = 1; depth < 40; ++depth) {
        deep += std::string(static_cast<std::size_t>(depth), '>') + " ";
        for (int list = 0; list < depth; ++list) {
            deep += "- ";
        }
        deep += LONG_WORDS + "\n\n";
    }
    std::string wide = "|";
    std::string rule = "|";
    std::string cells = "|";
    for (int column = 0; column < 40; ++column) {
        wide += "c" + std::to_string(column) + "|";
        rule += "-|";
        cells += "value" + std::to_string(column) + "|";
    }
    const std::string table = wide.append("\n").append(rule).append("\n").append(cells) + "\n";
    for (const std::string& markdown : {deep, table}) {
        const std::string text = lay_out_markdown(markdown, "r.md").text;
        std::size_t line = 0;
        for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
             start = end + 1, ++line) {
            std::size_t columns = 0;
            for (std::size_t i = start; i < end; ++i) {
                columns += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 ? 1 : 0;
            }
            EXPECT_LE(columns, 80u) << "line " << line << ": " << text.substr(start, end - start);
        }
        // The text is all there: the last word of each paragraph, the last cell.
        EXPECT_TRUE(text.find("lambda mu") != std::string::npos ||
                    text.find("value39") != std::string::npos);
    }
}

TEST(CharacterMapping, TransliteratesOtherScriptsWithOneWarningEach) {
    const auto mapped = docimage::map_characters(
        "x\n\xD0\x90\xD0\xBB\xD0\xB5\xD0\xBA\xD1\x81\xD0\xB5\xD0\xB9 \xE2\x80\x9Cok\xE2\x80\x9D "
        "\xF0\x9F\x8E\x89 \xE2\x82\xAC\n",
        "t.txt", docimage::latin_transliterator());
    EXPECT_EQ(mapped.text, "x\nAleksej \"ok\" ? ?\n");
    EXPECT_EQ(mapped.warnings,
              (std::vector<std::string>{
                  "t.txt:2:1: warning: 7 characters of other scripts written in Latin letters; "
                  "the first here",
                  "t.txt:2:9: warning: 2 characters outside code page 437 replaced by plain "
                  "stand-ins; the first here",
                  "t.txt:2:14: warning: 2 characters with no Latin form, shown as '?'; the first "
                  "here"}));
}

// Every page draws with its own lines; its bullet is ∙, else ·, else '*'.
TEST(MarkdownLayoutInAPage, DrawsWithWhatThePageHolds) {
    const std::string markdown = "# T\n\n- a\n\n> q\n\n| a |\n|---|\n| 1 |\n";
    const struct {
        unsigned page;
        std::string bullet;
    } cases[] = {
        {437, "\xE2\x88\x99"}, {866, "\xE2\x88\x99"}, {737, "\xE2\x88\x99"},
        {850, "\xC2\xB7"},     {869, "\xC2\xB7"},     {852, "*"},
    };
    for (const auto& c : cases) {
        const pc::CodePage& page = *pc::find_code_page(c.page);
        const std::string text = lay_out_markdown(markdown, "r.md", page).text;
        EXPECT_EQ(text, "T\n\xE2\x95\x90\n\n" + c.bullet +
                            " a\n\n\xE2\x94\x82 q\n\n"
                            "\xE2\x94\x8C\xE2\x94\x80\xE2\x94\x80\xE2\x94\x80\xE2\x94\x90\n"
                            "\xE2\x94\x82 a \xE2\x94\x82\n"
                            "\xE2\x94\x9C\xE2\x94\x80\xE2\x94\x80\xE2\x94\x80\xE2\x94\xA4\n"
                            "\xE2\x94\x82 1 \xE2\x94\x82\n"
                            "\xE2\x94\x94\xE2\x94\x80\xE2\x94\x80\xE2\x94\x80\xE2\x94\x98\n")
            << c.page;
        for (std::size_t pos = 0; pos < text.size();) {
            char32_t ch = 0;
            ASSERT_TRUE(tool_utf8::decode(text, pos, ch));
            EXPECT_TRUE(ch == '\n' || tool_source::page_holds(ch, page))
                << c.page << " U+" << std::hex << static_cast<unsigned>(ch);
        }
    }
}

// A page that lacks a corner draws the whole table in ASCII, and a heading's line as '=' where
// it lacks '═'.
TEST(MarkdownLayoutInAPage, FallsBackToASCIIWhereThePageLacksALine) {
    pc::CodePage page = pc::code_page_437();
    page.glyphs[0xC5] = 0;  // ┼
    page.glyphs[0xCD] = 0;  // ═
    page.glyphs[0xF9] = 0;  // ∙
    EXPECT_EQ(lay_out_markdown("# T\n\n- a\n\n> q\n\n| a |\n|---|\n| 1 |\n", "r.md", page).text,
              "T\n=\n\n\xC2\xB7 a\n\n\xE2\x94\x82 q\n\n"
              "+---+\n| a |\n+---+\n| 1 |\n+---+\n");
}

// In each page, what the page holds stays, the rest goes to the stand-ins and then to Latin
// letters, and the warnings name the page.
TEST(CharacterMapping, KeepsWhatEachPageHoldsAndReplacesTheRest) {
    const std::string text =
        "\xD0\x9C\xD0\xB8\xD1\x80 \xC2\xAB\xC5\x81\xC3\xB3"
        "d\xC5\xBA\xC2\xBB "
        "\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1 \xE2\x80\xA2 caf\xC3\xA9\n";
    const struct {
        unsigned page;
        std::string text;
        std::vector<std::string> warnings;
    } cases[] = {
        {866,
         "\xD0\x9C\xD0\xB8\xD1\x80 \"Lodz\" Omega \xE2\x88\x99 cafe\n",
         {"t.txt:1:5: warning: 5 characters outside code page 866 replaced by plain stand-ins; "
          "the first here",
          "t.txt:1:7: warning: 7 characters of other scripts written in Latin letters; the first "
          "here"}},
        {852,
         "Mir \xC2\xAB\xC5\x81\xC3\xB3"
         "d\xC5\xBA\xC2\xBB Omega * caf\xC3\xA9\n",
         {"t.txt:1:1: warning: 8 characters of other scripts written in Latin letters; the first "
          "here",
          "t.txt:1:18: warning: a character outside code page 852, replaced by a plain stand-in"}},
        {737,
         "Mir \"Lodz\" \xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1 \xE2\x88\x99 cafe\n",
         {"t.txt:1:1: warning: 5 characters of other scripts written in Latin letters; the first "
          "here",
          "t.txt:1:5: warning: 5 characters outside code page 737 replaced by plain stand-ins; "
          "the first here"}},
        {850,
         "Mir \xC2\xABL\xC3\xB3"
         "dz\xC2\xBB Omega \xC2\xB7 caf\xC3\xA9\n",
         {"t.txt:1:1: warning: 8 characters of other scripts written in Latin letters; the first "
          "here",
          "t.txt:1:6: warning: 3 characters outside code page 850 replaced by plain stand-ins; "
          "the first here"}},
    };
    const docimage::Transliterate latin = docimage::latin_transliterator();
    for (const auto& c : cases) {
        const auto mapped =
            docimage::map_characters(text, "t.txt", latin, *pc::find_code_page(c.page));
        EXPECT_EQ(mapped.text, c.text) << c.page;
        EXPECT_EQ(mapped.warnings, c.warnings) << c.page;
    }
}

// 865 holds '«' but not '»': both become straight quotes, as in 866, which has neither.
TEST(CharacterMapping, ReplacesGuillemetsInPairs) {
    const std::string quoted =
        "\xC2\xAB"
        "sitat\xC2\xBB\n";
    for (const unsigned page : {865u, 866u}) {
        EXPECT_EQ(docimage::map_characters(quoted, "t.txt", {}, *pc::find_code_page(page)).text,
                  "\"sitat\"\n")
            << page;
    }
    EXPECT_EQ(docimage::map_characters(quoted, "t.txt", {}, *pc::find_code_page(850)).text, quoted);
}

}  // namespace
