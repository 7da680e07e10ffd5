// The browser screen's 16 text colours, taken from the PC's VGA palette (platform/vga_palette.h)
// so that the page and the other hosts draw the same colours from one table.
#pragma once

#include <string>

namespace font_atlas {

// The palette as a script for the page: `var QX_VGA_PALETTE = [0xRRGGBB, ...];`, in PC colour
// order (0 black ... 15 white).
std::string palette_script();

}  // namespace font_atlas
