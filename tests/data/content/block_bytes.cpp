#include "data/content/block_bytes.h"

#include <algorithm>
#include <string>

#include "contentblock/content_block_writer.h"
#include "data/content_block_format.h"
#include "data/content_check.h"
#include "data/little_endian.h"
#include "docimage/document_builder.h"

namespace test {

contentblock::BlockEntries small_entries(std::uint32_t version) {
    const std::string text = "first line\n" + std::string(80, 'x') + "\nthird\n";
    contentblock::BlockEntries entries;
    entries.image = docimage::build_document_image(text, "small.txt").image;
    entries.menu = {15, 16, 'M', 'e', 'n', 'u', 24, 0};
    entries.exit = {14, 17, 25, 3, 'E', 24, 0};
    entries.farewell = "|14Bye|12!";
    if (version != qordox::CONTENT_FORMAT_VERSION_1) {
        entries.menu_record.bright_backgrounds = true;
        entries.menu_record.has_sauce = true;
        std::copy_n("Small", 5, entries.menu_record.sauce.title.begin());
        entries.title = "Small";
    }
    if (version >= qordox::CONTENT_FORMAT_VERSION_3) {
        entries.menu_palette = small_palette();
    }
    if (version >= qordox::CONTENT_FORMAT_VERSION) {
        entries.code_page = 866;
    }
    return entries;
}

pc::Palette small_palette() {
    pc::Palette palette = pc::VGA_PALETTE;
    palette[1] = pc::Rgb{0xD0, 0x60, 0x00};
    palette[14] = pc::Rgb{0xA2, 0xF3, 0xB6};
    return palette;
}

Bytes solid_a_font() {
    Bytes font(qordox::SCREEN_FONT_SIZE, 0);
    std::fill_n(font.begin() + 'A' * qordox::SCREEN_FONT_ROWS, qordox::SCREEN_FONT_ROWS, 0xFF);
    return font;
}

Bytes small_block(std::uint32_t version) {
    return contentblock::build_content_block(small_entries(version), version).block;
}

std::uint32_t get_u32(const Bytes& block, std::size_t at) {
    return qordox::read_u32(block.data() + at);
}

void put_u32(Bytes& block, std::size_t at, std::uint32_t value) {
    qordox::write_u32(block.data() + at, value);
}

std::size_t entry_offset_at(std::uint32_t index) {
    return qordox::content_entry_row_at(index);
}

std::size_t entry_length_at(std::uint32_t index) {
    return entry_offset_at(index) + 4;
}

void reseal(Bytes& block) {
    const auto used = static_cast<std::uint32_t>(block.size());
    put_u32(block, qordox::CONTENT_USED_LENGTH_AT, used);
    put_u32(block, qordox::CONTENT_CRC_AT, qordox::content_block_crc(block.data(), used));
}

}  // namespace test
