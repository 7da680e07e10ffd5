// A reader for web browsers: the block written into the page's content element, used bytes
// only, as base64; the reader's title as the page's title and in its meta description.
#include "qordox_make/web_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base64.h"
#include "data/content_block_format.h"
#include "make_run.h"
#include "qordox_make/content.h"

namespace qordox_make {
namespace {

// A block of `capacity` bytes whose header says `used` bytes are used; the rest is zero.
std::vector<std::uint8_t> block_using(std::uint32_t used, std::size_t capacity) {
    std::vector<std::uint8_t> block(capacity, 0);
    for (std::uint32_t i = 0; i < used; ++i) {
        block[i] = static_cast<std::uint8_t>('a' + i % 26);
    }
    const std::uint32_t at = qordox::CONTENT_USED_LENGTH_AT;
    for (int k = 0; k < 4; ++k) {
        block[at + k] = static_cast<std::uint8_t>(used >> (8 * k));
    }
    return block;
}

const std::string PAGE = std::string("<html><body><main></main>\n") + WEB_CONTENT_ELEMENT +
                         "\n<script>program()</script></body></html>";

TEST(WebPage, PutsTheUsedBytesOfTheBlockIntoTheContentElement) {
    const auto block = block_using(22, 4096);
    std::string html, error;
    ASSERT_TRUE(web_reader(PAGE, block, "", html, error)) << error;
    const std::string open = "type=\"application/octet-stream\">";
    const std::size_t from = html.find(open) + open.size();
    const std::string text = html.substr(from, html.find("</script>", from) - from);
    EXPECT_EQ(text.size(), 32u);                        // 22 bytes, not 4096: no zero tail
    EXPECT_EQ(text.substr(0, 16), "YWJjZGVmZ2hpamts");  // "abcdefghijkl"
    EXPECT_EQ(html.substr(0, 26), PAGE.substr(0, 26));
    EXPECT_TRUE(html.ends_with("</script>\n<script>program()</script></body></html>"));
}

// A page carrying a program ("\0asm" and `rest`) as a data address, as the browser build does.
std::string page_with_program(const std::string& rest) {
    const std::string wasm = std::string("\0asm", 4) + rest;
    return "<script>var program = \"data:application/octet-stream;base64," +
           tool_source::base64(reinterpret_cast<const std::uint8_t*>(wasm.data()), wasm.size()) +
           "\";</script>" + PAGE;
}

TEST(WebPage, TellsWhichBlocksItsProgramReads) {
    EXPECT_EQ(web_page_reads_version(PAGE), 0u) << "no program";
    EXPECT_EQ(web_page_reads_version(page_with_program("\x01 code")), 2u)
        << "a program made before the marker";
    // The marker forwards, as only a program holds it.
    std::string marker(qordox::CONTENT_READS_MARKER_REVERSED, qordox::CONTENT_READS_MARKER_LENGTH);
    std::reverse(marker.begin(), marker.end());
    EXPECT_EQ(web_page_reads_version(page_with_program("data " + marker + "\x03 more")), 3u);
    EXPECT_EQ(web_page_reads_version("<img src=\"data:image/png;base64,iVBORw0K\">" + PAGE), 0u)
        << "base64 that is no program";
}

TEST(WebPage, RefusesAPageWithoutAnEmptyContentElement) {
    const auto block = block_using(22, 64);
    std::string html, error;
    std::string filled = PAGE;
    filled.insert(filled.find("</script>"), "QUJD");
    for (const std::string& page : {std::string("<html></html>"), filled}) {
        EXPECT_FALSE(web_reader(page, block, "", html, error));
        EXPECT_EQ(error, "is not a qordox web page (it has no place for a reader's content)");
    }
}

struct TitleCase {
    const char* name;
    std::string head;   // the page's head
    std::string title;  // the reader's
    std::string made;   // the head made of them
};

const TitleCase TITLE_CASES[] = {
    {"no_title_leaves_the_page_as_it_is", "<title>qordox</title>\n", "", "<title>qordox</title>\n"},
    {"a_title_and_its_description", "<title>qordox</title>\n<link>", "Tide tables",
     "<title>Tide tables</title>\n<meta name=\"description\" content=\"Tide tables, a reader "
     "made with qordox\">\n<link>"},
    {"markup_characters_escaped", "<title>qordox</title>", "<b>\"R&D\" \xE2\x96\x91'",
     "<title>&lt;b&gt;&quot;R&amp;D&quot; \xE2\x96\x91&#39;</title>\n<meta name=\"description\" "
     "content=\"&lt;b&gt;&quot;R&amp;D&quot; \xE2\x96\x91&#39;, a reader made with qordox\">"},
    {"a_description_already_there_replaced",
     "<title>qordox</title>\n<meta name=\"description\" content=\"The manual\">\n<link>", "Mine",
     "<title>Mine</title>\n<meta name=\"description\" content=\"Mine, a reader made with "
     "qordox\">\n<link>"},
    {"a_page_without_a_title_left_alone", "<link>", "Mine", "<link>"},
};

class WebPageTitle : public ::testing::TestWithParam<TitleCase> {};

TEST_P(WebPageTitle, IsThePagesTitleAndDescription) {
    const TitleCase& c = GetParam();
    const std::string body = std::string("<body>") + WEB_CONTENT_ELEMENT + "</body>";
    std::string html, error;
    ASSERT_TRUE(
        web_reader("<head>" + c.head + "</head>" + body, block_using(3, 64), c.title, html, error))
        << error;
    EXPECT_EQ(html.substr(0, html.find("<body>")), "<head>" + c.made + "</head>");
}

INSTANTIATE_TEST_SUITE_P(Titles, WebPageTitle, ::testing::ValuesIn(TITLE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// The built qordox's block, checked, made again in code page `code_page`.
std::vector<std::uint8_t> block_in_code_page(std::uint16_t code_page) {
    static const std::string program = test::make::built_qordox();
    const auto* built =
        reinterpret_cast<const std::uint8_t*>(program.data()) + test::make::block_offset(program);
    Content content = content_of_block(built);
    content.code_page = code_page;
    std::vector<std::uint8_t> block;
    std::string error;
    EXPECT_TRUE(block_of_content(content, qordox::CONTENT_FORMAT_VERSION, qordox::CONTENT_CAPACITY,
                                 block, error))
        << error;
    return block;
}

// The browser build's page holds each other code page's glyphs in an element of its own.
std::string glyph_element(const char* number) {
    return std::string("\n<script id=\"qordox-code-page-") + number +
           "\" type=\"application/octet-stream\">QUJD" + number + "</script>";
}
const std::string PAGE_WITH_GLYPHS = std::string("<html><body>") + WEB_CONTENT_ELEMENT +
                                     glyph_element("737") + glyph_element("866") +
                                     "\n<script>program()</script></body></html>";

struct GlyphsCase {
    std::uint16_t code_page;
    std::string kept;  // the glyph elements left in the reader
};

class WebPageGlyphs : public ::testing::TestWithParam<GlyphsCase> {};

TEST_P(WebPageGlyphs, KeepOnlyThoseOfTheReadersCodePage) {
    std::string html, error;
    ASSERT_TRUE(
        web_reader(PAGE_WITH_GLYPHS, block_in_code_page(GetParam().code_page), "", html, error))
        << error;
    const std::size_t content_end = html.find("</script>") + 9;
    EXPECT_EQ(html.substr(content_end),
              GetParam().kept + "\n<script>program()</script></body></html>");
}

// The one kept has the id the page looks for.
const std::string KEPT_866 =
    "\n<script id=\"qordox-code-page\" type=\"application/octet-stream\">QUJD866</script>";
const std::string KEPT_737 =
    "\n<script id=\"qordox-code-page\" type=\"application/octet-stream\">QUJD737</script>";

INSTANTIATE_TEST_SUITE_P(CodePages, WebPageGlyphs,
                         ::testing::Values(GlyphsCase{437, ""}, GlyphsCase{866, KEPT_866},
                                           GlyphsCase{737, KEPT_737}));

TEST(WebPage, RefusesAReaderInACodePageWhoseGlyphsThePageLacks) {
    std::string html, error;
    EXPECT_FALSE(web_reader(PAGE_WITH_GLYPHS, block_in_code_page(852), "", html, error));
    EXPECT_EQ(
        error,
        "has no glyphs of code page 852 (install the browser build of this qordox: make web)");
}

}  // namespace
}  // namespace qordox_make
