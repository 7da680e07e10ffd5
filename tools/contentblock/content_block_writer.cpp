#include "contentblock/content_block_writer.h"

#include <algorithm>
#include <cstring>

#include "data/content_block_format.h"
#include "data/content_check.h"
#include "data/document_image.h"
#include "data/little_endian.h"

namespace contentblock {
namespace {

using qordox::CONTENT_ENTRY_COUNT;

void put_u32(std::vector<std::uint8_t>& block, std::size_t at, std::uint32_t value) {
    qordox::write_u32(block.data() + at, value);
}

// Appends an entry at the next multiple of the alignment and records it in the table.
void append_entry(std::vector<std::uint8_t>& block, std::uint32_t index, const std::uint8_t* data,
                  std::size_t length, std::size_t trailing_zeros) {
    while (block.size() % qordox::CONTENT_ENTRY_ALIGN != 0) {
        block.push_back(0);
    }
    const std::size_t row = qordox::content_entry_row_at(index);
    put_u32(block, row, static_cast<std::uint32_t>(block.size()));
    put_u32(block, row + 4, static_cast<std::uint32_t>(length));
    block.insert(block.end(), data, data + length);
    block.insert(block.end(), trailing_zeros, 0);
}

void put_header(std::vector<std::uint8_t>& block) {
    for (std::uint32_t i = 0; i < qordox::CONTENT_MAGIC_LENGTH; ++i) {
        block[i] = qordox::content_magic_byte(i);
    }
    put_u32(block, qordox::CONTENT_VERSION_AT, qordox::CONTENT_FORMAT_VERSION);
    put_u32(block, qordox::CONTENT_USED_LENGTH_AT, static_cast<std::uint32_t>(block.size()));
    put_u32(block, qordox::CONTENT_ENTRY_COUNT_AT, CONTENT_ENTRY_COUNT);
    put_u32(block, qordox::CONTENT_CRC_AT,
            qordox::content_block_crc(block.data(), static_cast<std::uint32_t>(block.size())));
}

// The limits that keep every entry, and so the block, within its capacity.
std::string size_error(const std::vector<std::uint8_t>& image,
                       const std::vector<std::uint8_t>& menu, const std::vector<std::uint8_t>& exit,
                       std::string_view farewell) {
    if (image.size() > static_cast<std::size_t>(qordox::DOCUMENT_CAPACITY)) {
        return "document image of " + std::to_string(image.size()) + " bytes, over " +
               std::to_string(qordox::DOCUMENT_CAPACITY);
    }
    for (const auto* screen : {&menu, &exit}) {
        if (screen->size() > qordox::PACKED_SCREEN_CAPACITY) {
            return std::string(screen == &menu ? "menu" : "exit") + " screen of " +
                   std::to_string(screen->size()) + " bytes, over " +
                   std::to_string(qordox::PACKED_SCREEN_CAPACITY);
        }
    }
    if (farewell.size() > qordox::FAREWELL_CAPACITY) {
        return "farewell of " + std::to_string(farewell.size()) + " bytes, over " +
               std::to_string(qordox::FAREWELL_CAPACITY);
    }
    if (farewell.find('\0') != std::string_view::npos) {
        return "farewell holds a NUL";
    }
    return "";
}

}  // namespace

BlockResult build_content_block(const std::vector<std::uint8_t>& image,
                                const std::vector<std::uint8_t>& menu,
                                const std::vector<std::uint8_t>& exit, std::string_view farewell) {
    BlockResult result;
    result.error = size_error(image, menu, exit, farewell);
    if (!result.ok()) {
        return result;
    }
    std::vector<std::uint8_t> block(qordox::CONTENT_HEADER_SIZE, 0);
    using qordox::ContentEntry;
    append_entry(block, static_cast<std::uint32_t>(ContentEntry::document), image.data(),
                 image.size(), 0);
    append_entry(block, static_cast<std::uint32_t>(ContentEntry::menu_screen), menu.data(),
                 menu.size(), 0);
    append_entry(block, static_cast<std::uint32_t>(ContentEntry::exit_screen), exit.data(),
                 exit.size(), 0);
    const auto* text = reinterpret_cast<const std::uint8_t*>(farewell.data());
    append_entry(block, static_cast<std::uint32_t>(ContentEntry::farewell), text, farewell.size(),
                 1);
    put_header(block);
    const qordox::ContentCheck check = qordox::check_content_block(block.data(), block.size());
    if (!check.ok()) {
        result.error = check.reason;
        return result;
    }
    result.block = std::move(block);
    return result;
}

std::vector<std::uint8_t> full_block(const std::vector<std::uint8_t>& block) {
    std::vector<std::uint8_t> full(qordox::CONTENT_CAPACITY, 0);
    std::memcpy(full.data(), block.data(), std::min<std::size_t>(block.size(), full.size()));
    return full;
}

}  // namespace contentblock
