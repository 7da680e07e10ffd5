// Assembles a content block (layout in src/data/content_block_format.h) from its four entries:
// header, entry table, each entry at a multiple of 4, the farewell's NUL, the CRC-32. The block
// is then checked as the program checks it at start-up, so a block this returns runs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace contentblock {

struct BlockResult {
    // The used part of the block, header first; the block is zero from there to its capacity.
    // Empty when `error` is set.
    std::vector<std::uint8_t> block;
    std::string error;  // what is wrong, as the program's check would say it
    bool ok() const { return error.empty(); }
};

// `image` is a DocumentImage, `menu` and `exit` PackedScreens, `farewell` the markup of the
// farewell line (without its NUL).
BlockResult build_content_block(const std::vector<std::uint8_t>& image,
                                const std::vector<std::uint8_t>& menu,
                                const std::vector<std::uint8_t>& exit, std::string_view farewell);

// The used part of `block` laid into a full block of CONTENT_CAPACITY bytes, zero-filled.
std::vector<std::uint8_t> full_block(const std::vector<std::uint8_t>& block);

}  // namespace contentblock
