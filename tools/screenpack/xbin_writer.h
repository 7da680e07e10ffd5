// A screen written back as an XBin (80x25, uncompressed): the form that keeps a palette and a
// font of its own, which ANSI art cannot say. Its SAUCE record, when the screen's
// art had one, follows as an XBin's (DataType 6).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/screen_record.h"
#include "platform/vga_palette.h"
#include "screenpack/art_grid.h"

namespace screenpack {

// `palette`: written in 6 bits a channel as a VGA DAC holds it (colours widened from 6 bits
// narrow back exactly); none writes no palette. `font`: 256 glyphs of 8x16, or empty for none.
// Cells the screen never wrote are blanks in light grey on black. The record's bright
// backgrounds become the non-blink flag.
std::string write_xbin(const ArtGrid& grid, const std::optional<pc::Palette>& palette,
                       const qordox::ScreenRecord& record,
                       const std::vector<std::uint8_t>& font = {});

}  // namespace screenpack
