// Readers of the binary formats of the field's art, each from its published description:
//
// - XBin (.xb): "XBIN", ^Z, width and height (16-bit), font height, flags (palette, font,
//   compression, non-blink, 512 characters); then the palette (16 colours of 6-bit VGA DAC
//   values), the font, and the cells, compressed in runs of up to 64 when the flag says so.
// - BinaryText (.bin): character and attribute bytes, as many columns as the SAUCE record
//   says (its FileType is half the width), else 160.
// - ArtWorx (.adf): a version byte, a 64-colour EGA palette (of which the 16 text colours
//   are read), an 8x16 font, then 80 columns of cells.
// - iCE Draw (.idf): "\x04" "1.4", the window's corners (the last column + 1 is the width),
//   the cells with runs (01 00, a 16-bit count, a cell), then an 8x16 font and the palette.
// - TundraDraw (.tnd): 24, "TUNDRA24", then characters among codes that move the cursor (1)
//   and set the foreground (2), the background (4) or both (6) in 24-bit colour.
//
// Each is linear in its bytes, and stops at the rows a screen reads (ArtCanvas::MAX_ROWS).
#pragma once

#include <optional>
#include <string_view>

#include "screenpack/cell_art.h"
#include "screenpack/sauce.h"

namespace screenpack {

CellArt read_xbin(std::string_view bytes);
CellArt read_binary_text(std::string_view bytes, const std::optional<Sauce>& sauce);
CellArt read_artworx(std::string_view bytes);
CellArt read_icedraw(std::string_view bytes);
CellArt read_tundra(std::string_view bytes);

}  // namespace screenpack
