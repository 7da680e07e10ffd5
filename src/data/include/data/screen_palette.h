// A screen's own palette as the content block keeps it (SCREEN_PALETTE_SIZE bytes): per PC
// colour its red, green and blue, 8 bits each.
#pragma once

#include <cstdint>

#include "data/content_block_format.h"
#include "platform/vga_palette.h"

namespace qordox {

// The palette at `at` (SCREEN_PALETTE_SIZE bytes).
pc::Palette read_screen_palette(const std::uint8_t* at);
// Writes all SCREEN_PALETTE_SIZE bytes at `at`.
void write_screen_palette(const pc::Palette& palette, std::uint8_t* at);

}  // namespace qordox
