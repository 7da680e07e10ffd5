// The four entries of a reader's content block, and the block made of them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qordox_make {

struct Content {
    std::vector<std::uint8_t> image;  // DocumentImage
    std::vector<std::uint8_t> menu;   // PackedScreen
    std::vector<std::uint8_t> exit;   // PackedScreen
    std::string farewell;             // code page 437 markup, without its NUL
};

// The entries of a block that passed the program's check (check_content_block).
Content content_of_block(const std::uint8_t* block);

// The block of `content`, zero-filled to `capacity` bytes. False with `error` set when the
// content does not make a block that the program accepts.
bool block_of_content(const Content& content, std::size_t capacity,
                      std::vector<std::uint8_t>& block, std::string& error);

}  // namespace qordox_make
