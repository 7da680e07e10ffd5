// Assembles a content block (layout in src/data/content_block_format.h) from its entries:
// header, entry table, each entry at a multiple of 4, the NULs after the farewell and the title,
// the CRC-32. The block is then checked as the program checks it at start-up, so a block this
// returns runs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/content_block_format.h"
#include "data/screen_record.h"
#include "platform/vga_palette.h"

namespace contentblock {

// What a block holds, entry by entry.
struct BlockEntries {
    std::vector<std::uint8_t> image;  // DocumentImage
    std::vector<std::uint8_t> menu;   // PackedScreen
    std::vector<std::uint8_t> exit;   // PackedScreen
    std::string farewell;             // code page 437 markup, without its NUL
    qordox::ScreenRecord menu_record;
    qordox::ScreenRecord exit_record;
    std::string title;  // code page 437, without its NUL; may be empty
    // Each screen's own colours; none: the VGA's.
    std::optional<pc::Palette> menu_palette;
    std::optional<pc::Palette> exit_palette;
    // Each screen's own 8x16 font (SCREEN_FONT_SIZE bytes); empty: the code page's glyphs.
    std::vector<std::uint8_t> menu_font;
    std::vector<std::uint8_t> exit_font;
    // The code page of the image, the screens, the farewell and the title.
    std::uint16_t code_page = 437;

    // Whether a screen has its own palette, which only a version-3 block keeps.
    bool has_palette() const { return menu_palette.has_value() || exit_palette.has_value(); }
    // Whether a screen has its own font, which only a version-3 block keeps.
    bool has_font() const { return !menu_font.empty() || !exit_font.empty(); }
    // Whether only a version-3 block keeps these entries.
    bool needs_version_3() const { return has_palette() || has_font(); }
    // Whether only a version-4 block keeps the code page: any other than 437.
    bool needs_version_4() const { return code_page != 437; }
};

struct BlockResult {
    // The used part of the block, header first; the block is zero from there to its capacity.
    // Empty when `error` is set.
    std::vector<std::uint8_t> block;
    std::string error;  // what is wrong, as the program's check would say it
    bool ok() const { return error.empty(); }
};

// A block of `version` (any that content_version_known accepts). A version-1 block holds the
// first four entries only: it leaves the records and the title out, and refuses a screen that
// needs bright backgrounds, which it cannot say. A block before version 3 refuses a palette or a
// font, and one before version 4 a code page other than 437.
BlockResult build_content_block(const BlockEntries& entries,
                                std::uint32_t version = qordox::CONTENT_FORMAT_VERSION);

// The oldest version that keeps all of `entries`: 4 in a code page other than 437, 3 with a
// palette or a font, else 2.
std::uint32_t version_for(const BlockEntries& entries);

// The title a reader takes from its menu art: the art's SAUCE title without its padding;
// empty without a SAUCE record.
std::string title_of_menu_art(const qordox::ScreenRecord& menu_record);

// The used part of `block` laid into a full block of CONTENT_CAPACITY bytes, zero-filled.
std::vector<std::uint8_t> full_block(const std::vector<std::uint8_t>& block);

}  // namespace contentblock
