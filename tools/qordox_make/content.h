// The entries of a reader's content block, and the block made of them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "contentblock/content_block_writer.h"
#include "platform/code_page.h"

namespace qordox_make {

using Content = contentblock::BlockEntries;

// The code page the content is in; 437 when it names none the PC knows (never, once checked).
const pc::CodePage& code_page_of(const Content& content);

// The format version of a block that passed the program's check.
std::uint32_t block_version(const std::uint8_t* block);

// The newest block version a program reads, as the marker in its bytes names it; 0 for a
// program made before the marker (which reads its own block's version and older).
std::uint32_t marked_version(std::string_view program);

// The entries of a block that passed the program's check (check_content_block); a version-1
// block's records read as blink without SAUCE, its title as empty.
Content content_of_block(const std::uint8_t* block);

// The block of `content` in the format `version` (the template's, which is what its program
// reads), zero-filled to `capacity` bytes. False with `error` set when the content does not
// make a block that the program accepts.
bool block_of_content(const Content& content, std::uint32_t version, std::size_t capacity,
                      std::vector<std::uint8_t>& block, std::string& error);

}  // namespace qordox_make
