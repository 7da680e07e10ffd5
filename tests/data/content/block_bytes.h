// Content blocks for the tests: a small well-formed one made by the block writer, and the
// field edits that damage one.
#pragma once

#include <cstdint>
#include <vector>

#include "contentblock/content_block_writer.h"
#include "data/content_block_format.h"

namespace test {

using Bytes = std::vector<std::uint8_t>;

// A block of three lines (the second 80 characters long), two small screens and the farewell
// "|14Bye|12!"; from version 2 on the menu needs bright backgrounds and has a SAUCE record
// titled "Small", which is the title too, and the exit screen has neither; in version 3 the
// menu has SMALL_PALETTE, the exit screen none. By default of version 2, the built-in
// reader's.
contentblock::BlockEntries small_entries(std::uint32_t version = qordox::CONTENT_FORMAT_VERSION_2);
// Its block (the used bytes only).
Bytes small_block(std::uint32_t version = qordox::CONTENT_FORMAT_VERSION_2);

// The VGA's colours with colour 1 an orange and colour 14 a pale green.
pc::Palette small_palette();
// An 8x16 font of 256 glyphs, all blank but 'A', a solid block.
Bytes solid_a_font();

std::uint32_t get_u32(const Bytes& block, std::size_t at);
void put_u32(Bytes& block, std::size_t at, std::uint32_t value);
// Where entry `index` lies: its offset and its length, in the table.
std::size_t entry_offset_at(std::uint32_t index);
std::size_t entry_length_at(std::uint32_t index);
// The CRC and used length made right again after an edit (the used length is the size).
void reseal(Bytes& block);

}  // namespace test
