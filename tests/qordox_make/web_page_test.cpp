// A reader for web browsers: the block written into the page's content element, used bytes
// only, as base64.
#include "qordox_make/web_page.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/content_block_format.h"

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
    ASSERT_TRUE(web_reader(PAGE, block, html, error)) << error;
    const std::string open = "type=\"application/octet-stream\">";
    const std::size_t from = html.find(open) + open.size();
    const std::string text = html.substr(from, html.find("</script>", from) - from);
    EXPECT_EQ(text.size(), 32u);                        // 22 bytes, not 4096: no zero tail
    EXPECT_EQ(text.substr(0, 16), "YWJjZGVmZ2hpamts");  // "abcdefghijkl"
    EXPECT_EQ(html.substr(0, 26), PAGE.substr(0, 26));
    EXPECT_TRUE(html.ends_with("</script>\n<script>program()</script></body></html>"));
}

TEST(WebPage, RefusesAPageWithoutAnEmptyContentElement) {
    const auto block = block_using(22, 64);
    std::string html, error;
    std::string filled = PAGE;
    filled.insert(filled.find("</script>"), "QUJD");
    for (const std::string& page : {std::string("<html></html>"), filled}) {
        EXPECT_FALSE(web_reader(page, block, html, error));
        EXPECT_EQ(error, "is not a qordox web page (it has no place for a reader's content)");
    }
}

}  // namespace
}  // namespace qordox_make
