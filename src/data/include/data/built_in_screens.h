// The two full-screen pictures of the program, entries of the content block (content_block.h),
// packed at build time by tools/screenpack from content/menu_screen.ans and
// content/exit_screen.ans. Expand one with
// unpack_screen(menu_screen(), screen_target, menu_screen_length()).
#pragma once

#include <cstdint>

#include "data/packed_screen.h"
#include "platform/vga_palette.h"

namespace qordox {

// The picture behind the main menu: logo, title, question, both items, the Esc line.
PackedScreen menu_screen();
std::uint16_t menu_screen_length();

// The maker's picture shown on leaving: logo and tags, name, the framed list of boards.
PackedScreen exit_screen();
std::uint16_t exit_screen_length();

// Whether each screen needs bright backgrounds (attribute bit 7 as a background's intensity)
// while it is shown; false for a block that does not say (version 1).
bool menu_screen_bright_backgrounds();
bool exit_screen_bright_backgrounds();

// The colours each screen is shown in while it is shown: its own palette, or the VGA's where
// the block gives none (before version 3, or an empty entry).
pc::Palette menu_screen_palette();
pc::Palette exit_screen_palette();

// The glyphs each screen is drawn in while it is shown, for pc::set_screen_font: its own
// 8x16 font (SCREEN_FONT_SIZE bytes, inside the block), or null for the code page's where the
// block gives none (before version 3, or an empty entry).
const std::uint8_t* menu_screen_font();
const std::uint8_t* exit_screen_font();

}  // namespace qordox
