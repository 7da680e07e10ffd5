// The check of a content block on arbitrary blocks. The input is the block, in a buffer of
// exactly its size, so that AddressSanitizer sees any read past it; its checksum is made right
// first (when its used length lies within it), so that inputs get past the checksum to the
// entries and the document. A block the check accepts is then read as the program reads it:
// the document prepared and every line reached, both screens expanded, the farewell written,
// the screens' records, palettes and fonts read (each font to its last byte).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "data/built_in_screens.h"
#include "data/content_block.h"
#include "data/content_check.h"
#include "data/document_image.h"
#include "data/little_endian.h"
#include "data/viewer_state.h"
#include "screen/text_screen.h"
#include "screen/window.h"
#include "shell/exit_screen.h"
#include "support/system_reset.h"

namespace {

void seal(std::vector<std::uint8_t>& block) {
    if (block.size() < qordox::CONTENT_SHORTEST_HEADER) {
        return;
    }
    const std::uint32_t used = qordox::read_u32(block.data() + qordox::CONTENT_USED_LENGTH_AT);
    if (used < qordox::CONTENT_CRC_FROM || used > block.size()) {
        return;
    }
    qordox::write_u32(block.data() + qordox::CONTENT_CRC_AT,
                      qordox::content_block_crc(block.data(), used));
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
    menu_screen_bright_backgrounds();
    exit_screen_bright_backgrounds();
    menu_screen_palette();
    exit_screen_palette();
    for (const std::uint8_t* font : {menu_screen_font(), exit_screen_font()}) {
        if (font != nullptr) {
            volatile std::uint8_t last = font[SCREEN_FONT_SIZE - 1];
            (void)last;
        }
    }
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
