// The check of a content block on arbitrary blocks. The input is the block, in a buffer of
// exactly its size, so that AddressSanitizer sees any read past it; its checksum is made right
// first (when its used length lies within it), so that inputs get past the checksum to the
// entries and the document. A block the check accepts is then read as the program reads it:
// the document prepared and every line reached, both screens expanded, the farewell written.
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "data/built_in_screens.h"
#include "data/content_block.h"
#include "data/document_image.h"
#include "data/viewer_state.h"
#include "screen/text_screen.h"
#include "screen/window.h"
#include "shell/exit_screen.h"
#include "support/system_reset.h"

namespace {

std::uint32_t get_u32(const std::vector<std::uint8_t>& block, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = value << 8 | block[at + i];
    }
    return value;
}

void seal(std::vector<std::uint8_t>& block) {
    if (block.size() < qordox::CONTENT_HEADER_SIZE) {
        return;
    }
    const std::uint32_t used = get_u32(block, qordox::CONTENT_USED_LENGTH_AT);
    if (used < qordox::CONTENT_CRC_FROM || used > block.size()) {
        return;
    }
    const auto crc = static_cast<std::uint32_t>(crc32(crc32(0L, Z_NULL, 0),
                                                      block.data() + qordox::CONTENT_CRC_FROM,
                                                      used - qordox::CONTENT_CRC_FROM));
    for (int i = 0; i < 4; ++i) {
        block[qordox::CONTENT_CRC_AT + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    }
}

void read_as_the_program_does(const std::vector<std::uint8_t>& block) {
    using namespace qordox;
    test::reset_system_state();
    use_content_block(block.data(), block.size());
    prepare_document();
    for (std::int16_t k = 0; k <= viewer_state.last_line; ++k) {
        if (std::strlen(line_address(k)) > 80) {
            std::abort();  // the viewer and the search hold no longer line
        }
    }
    unpack_screen(menu_screen(), screen_target, menu_screen_length());
    unpack_screen(exit_screen(), screen_target, exit_screen_length());
    screen_window.put_markup(thanks_line(), 1, 1);
    use_content_block(nullptr, 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> block(data, data + size);
    seal(block);
    if (qordox::check_content_block(block.data(), block.size()).ok()) {
        read_as_the_program_does(block);
    }
    return 0;
}
