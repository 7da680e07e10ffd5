#include "content/block_bytes.h"

#include <zlib.h>

#include <string>

#include "contentblock/content_block_writer.h"
#include "data/content_block_format.h"
#include "docimage/document_builder.h"

namespace test {

Bytes small_block() {
    const std::string text = "first line\n" + std::string(80, 'x') + "\nthird\n";
    const docimage::BuildResult image = docimage::build_document_image(text, "small.txt");
    const Bytes menu = {15, 16, 'M', 'e', 'n', 'u', 24, 0};
    const Bytes exit = {14, 17, 25, 3, 'E', 24, 0};
    return contentblock::build_content_block(image.image, menu, exit, "|14Bye|12!").block;
}

std::uint32_t get_u32(const Bytes& block, std::size_t at) {
    return static_cast<std::uint32_t>(block[at] | block[at + 1] << 8 | block[at + 2] << 16 |
                                      static_cast<std::uint32_t>(block[at + 3]) << 24);
}

void put_u32(Bytes& block, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        block[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

std::size_t entry_offset_at(std::uint32_t index) {
    return qordox::CONTENT_ENTRY_TABLE_AT + 8 * index;
}

std::size_t entry_length_at(std::uint32_t index) {
    return entry_offset_at(index) + 4;
}

void reseal(Bytes& block) {
    put_u32(block, qordox::CONTENT_USED_LENGTH_AT, static_cast<std::uint32_t>(block.size()));
    const std::uint8_t* from = block.data() + qordox::CONTENT_CRC_FROM;
    const auto length = static_cast<uInt>(block.size() - qordox::CONTENT_CRC_FROM);
    put_u32(block, qordox::CONTENT_CRC_AT,
            static_cast<std::uint32_t>(crc32(crc32(0L, Z_NULL, 0), from, length)));
}

}  // namespace test
