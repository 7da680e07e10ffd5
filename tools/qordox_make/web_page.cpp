#include "qordox_make/web_page.h"

#include <algorithm>
#include <string_view>

#include "base64.h"
#include "data/content_block_format.h"
#include "data/little_endian.h"

namespace qordox_make {

bool web_reader(const std::string& page, const std::vector<std::uint8_t>& block, std::string& html,
                std::string& error) {
    const std::string_view element = WEB_CONTENT_ELEMENT;
    const std::size_t at = page.find(element);
    if (at == std::string::npos) {
        error = "is not a qordox web page (it has no place for a reader's content)";
        return false;
    }
    // The zero tail of the block's capacity is not written: the page gives the program the
    // used bytes, which the program checks as the terminal's start-up does.
    const std::size_t used = std::min<std::size_t>(
        block.size(), qordox::read_u32(block.data() + qordox::CONTENT_USED_LENGTH_AT));
    const std::size_t close = element.find("</script>");
    html = page.substr(0, at + close) + tool_source::base64(block.data(), used) +
           page.substr(at + close);
    return true;
}

}  // namespace qordox_make
