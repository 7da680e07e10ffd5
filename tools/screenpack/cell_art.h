// Art stored as cells (a character and an attribute byte each, row after row), as the binary
// formats store it, with the palette and font it may carry; read into the screen's window
// as ANSI art is (see ans_reader.h).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "platform/vga_palette.h"
#include "screenpack/art_grid.h"

namespace screenpack {

using Palette = pc::Palette;

// What becomes of an art's own palette: its cells mapped to the nearest of the VGA's colours
// (for a screen shown in those), or the palette kept beside cells left as the art has them.
enum class PaletteUse { nearest_vga, keep };

// A font of 8-pixel-wide glyphs: `characters` (256 or 512) of `height` rows, one byte a row.
struct ArtFont {
    int height = 16;
    int characters = 256;
    std::string bitmaps;
    friend bool operator==(const ArtFont&, const ArtFont&) = default;
};

struct CellArt {
    int width = 80;
    std::vector<ArtCell> cells;  // row after row, `width` a row; the last row may be short
    // Bit 7 of the attributes is a bright background, not blink.
    bool bright_backgrounds = false;
    std::optional<Palette> palette;  // the art's own, when it carries one
    std::optional<ArtFont> font;     // likewise
    // Cells whose colours the reader already mapped to the nearest of the 16 (TundraDraw's).
    std::size_t mapped_cells = 0;
    std::string error;  // the file is not of its format: "not an XBin: ..."
};

// A palette's colour from a VGA DAC value of 6 bits a channel, as the card widens it.
pc::Rgb from_dac(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

// The art's `width`, rows and own palette and font, as the screen takes them: wider than 80
// columns is one error naming the width; a palette other than the VGA's is kept (`use` keep)
// or shown in the nearest of its 16 colours, with one warning. An 8x16 font is kept with `use`
// keep (of a 512-character font its first 256 characters, with a warning: a screen has one
// font of 256); any other font is told in a warning (the screen shows the glyphs of `page`, the
// reader's code page). Character 0 is taken as the blank it shows. `first_row` (1-based) is the
// window's first row.
struct CellArtResult {
    ArtGrid grid;
    int height = 0;
    bool bright_backgrounds = false;
    std::optional<Palette> palette;     // kept, and other than the VGA's
    std::optional<ArtFont> font;        // kept: 256 characters of 8x16
    std::vector<std::string> errors;    // "FILE: ..."
    std::vector<std::string> warnings;  // "FILE: warning: ..."
};
CellArtResult window_of_cells(const CellArt& art, const std::string& file_name,
                              const pc::CodePage& page, int first_row,
                              PaletteUse use = PaletteUse::nearest_vga);

}  // namespace screenpack
