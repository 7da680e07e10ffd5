// The check of a content block: every invariant the program relies on when it reads the
// document, the two screens and the farewell, so that no accepted block can make it read out
// of bounds. Needs nothing of the rest of the system (the block writer links it too).
#pragma once

#include <cstddef>
#include <cstdint>

namespace qordox {

struct ContentCheck {
    char reason[96];  // empty when the block holds; else a short reason ("checksum mismatch")
    bool ok() const { return reason[0] == '\0'; }
};

// Checks the block of `capacity` bytes at `block` (null reads as an empty block). Reads no
// byte at or past block + capacity, and nothing past the block's used length but its header.
ContentCheck check_content_block(const std::uint8_t* block, std::size_t capacity);

// The checksum a block of `used` bytes carries: the CRC-32 from CONTENT_CRC_FROM to `used`.
std::uint32_t content_block_crc(const std::uint8_t* block, std::uint32_t used);

}  // namespace qordox
