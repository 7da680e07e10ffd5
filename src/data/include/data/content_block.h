// The content block the program reads its document, screens and farewell from (layout in
// content_block_format.h). By default the block built into the program: `built_in_content`,
// generated at build time by tools/contentblock (CMake: qordox_content_block), which each
// program or test binary links exactly once. Reads go through a pointer the compiler cannot
// see through, so a block rewritten in the program's file is what runs.
#pragma once

#include <cstddef>
#include <cstdint>

#include "data/content_block_format.h"
#include "data/content_check.h"

namespace qordox {

// The built-in block, in the section QORDOX_CONTENT_SECTION; constant data, never written.
alignas(CONTENT_ENTRY_ALIGN) extern const unsigned char built_in_content[CONTENT_CAPACITY];

// The block the program reads: the built-in one unless use_content_block chose another.
const std::uint8_t* content_block();
// The capacity that goes with content_block().
std::size_t content_block_capacity();

// Makes the program read `block` (`capacity` bytes, which must stay valid for the run) in
// place of the built-in block; null goes back to the built-in one. A preview of a new block
// runs through the program's own code this way.
void use_content_block(const std::uint8_t* block, std::size_t capacity);

// Whether content_block() holds `entry`: a version-1 block holds only the first four. Only for
// a block that passed check_content_block, as below.
bool content_has_entry(ContentEntry entry);

// The first byte and the length of an entry of content_block(). Only for a block that passed
// check_content_block (the start-up check makes sure of that) and holds the entry.
const std::uint8_t* content_entry(ContentEntry entry);
std::uint32_t content_entry_length(ContentEntry entry);

// The code page of every text and screen of content_block(): its code page entry's, or 437 for
// a block before version 4. Only for a checked block.
std::uint16_t content_code_page();

// Selects content_code_page() as the PC's (platform/code_page.h), before anything is drawn.
void select_content_code_page();

}  // namespace qordox
