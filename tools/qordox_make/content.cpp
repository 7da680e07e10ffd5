#include "qordox_make/content.h"

#include "contentblock/content_block_writer.h"
#include "data/content_block_format.h"
#include "data/little_endian.h"

namespace qordox_make {
namespace {

template <typename Bytes>
Bytes entry(const std::uint8_t* block, qordox::ContentEntry which) {
    const std::uint8_t* row = block + qordox::content_entry_row_at(which);
    const std::uint8_t* first = block + qordox::read_u32(row);
    return Bytes(first, first + qordox::read_u32(row + 4));
}

}  // namespace

Content content_of_block(const std::uint8_t* block) {
    using qordox::ContentEntry;
    using Bytes = std::vector<std::uint8_t>;
    return Content{entry<Bytes>(block, ContentEntry::document),
                   entry<Bytes>(block, ContentEntry::menu_screen),
                   entry<Bytes>(block, ContentEntry::exit_screen),
                   entry<std::string>(block, ContentEntry::farewell)};
}

bool block_of_content(const Content& content, std::size_t capacity,
                      std::vector<std::uint8_t>& block, std::string& error) {
    const contentblock::BlockResult built = contentblock::build_content_block(
        content.image, content.menu, content.exit, content.farewell);
    if (!built.ok()) {
        error = built.error;
        return false;
    }
    if (built.block.size() > capacity) {
        error = "the content needs " + std::to_string(built.block.size()) +
                " bytes; the template's block holds " + std::to_string(capacity);
        return false;
    }
    block = built.block;
    block.resize(capacity, 0);
    return true;
}

}  // namespace qordox_make
