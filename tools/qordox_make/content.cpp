#include "qordox_make/content.h"

#include <algorithm>

#include "data/content_block_format.h"
#include "data/little_endian.h"
#include "data/screen_palette.h"
#include "data/screen_record.h"

namespace qordox_make {
namespace {

template <typename Bytes>
Bytes entry(const std::uint8_t* block, qordox::ContentEntry which) {
    const std::uint8_t* row = block + qordox::content_entry_row_at(which);
    const std::uint8_t* first = block + qordox::read_u32(row);
    return Bytes(first, first + qordox::read_u32(row + 4));
}

qordox::ScreenRecord record(const std::uint8_t* block, qordox::ContentEntry which) {
    const std::uint8_t* row = block + qordox::content_entry_row_at(which);
    return qordox::read_screen_record(block + qordox::read_u32(row));
}

// A palette entry of a version-3 block: none when empty.
std::optional<pc::Palette> palette(const std::uint8_t* block, qordox::ContentEntry which) {
    const std::uint8_t* row = block + qordox::content_entry_row_at(which);
    if (qordox::read_u32(row + 4) != qordox::SCREEN_PALETTE_SIZE) {
        return std::nullopt;
    }
    return qordox::read_screen_palette(block + qordox::read_u32(row));
}

}  // namespace

const pc::CodePage& code_page_of(const Content& content) {
    const pc::CodePage* page = pc::find_code_page(content.code_page);
    return page != nullptr ? *page : pc::code_page_437();
}

std::uint32_t block_version(const std::uint8_t* block) {
    return qordox::read_u32(block + qordox::CONTENT_VERSION_AT);
}

std::uint32_t marked_version(std::string_view program) {
    std::string marker(qordox::CONTENT_READS_MARKER_REVERSED, qordox::CONTENT_READS_MARKER_LENGTH);
    std::reverse(marker.begin(), marker.end());
    const std::size_t at = program.find(marker);
    return at == std::string_view::npos || at + marker.size() >= program.size()
               ? 0
               : static_cast<unsigned char>(program[at + marker.size()]);
}

Content content_of_block(const std::uint8_t* block) {
    using qordox::ContentEntry;
    using Bytes = std::vector<std::uint8_t>;
    Content content{entry<Bytes>(block, ContentEntry::document),
                    entry<Bytes>(block, ContentEntry::menu_screen),
                    entry<Bytes>(block, ContentEntry::exit_screen),
                    entry<std::string>(block, ContentEntry::farewell),
                    {},
                    {},
                    {},
                    {},
                    {},
                    {},
                    {}};
    if (block_version(block) != qordox::CONTENT_FORMAT_VERSION_1) {
        content.menu_record = record(block, ContentEntry::menu_record);
        content.exit_record = record(block, ContentEntry::exit_record);
        content.title = entry<std::string>(block, ContentEntry::title);
    }
    if (block_version(block) >= qordox::CONTENT_FORMAT_VERSION_3) {
        content.menu_palette = palette(block, ContentEntry::menu_palette);
        content.exit_palette = palette(block, ContentEntry::exit_palette);
        content.menu_font = entry<Bytes>(block, ContentEntry::menu_font);
        content.exit_font = entry<Bytes>(block, ContentEntry::exit_font);
    }
    if (block_version(block) >= qordox::CONTENT_FORMAT_VERSION) {
        const Bytes number = entry<Bytes>(block, ContentEntry::code_page);
        content.code_page = static_cast<std::uint16_t>(number[0] | number[1] << 8);
    }
    return content;
}

bool block_of_content(const Content& content, std::uint32_t version, std::size_t capacity,
                      std::vector<std::uint8_t>& block, std::string& error) {
    const contentblock::BlockResult built = contentblock::build_content_block(content, version);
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
