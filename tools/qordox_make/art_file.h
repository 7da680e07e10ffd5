// A screen grid as an .ans file a person can open: the bytes of the reader's code page (the
// usual form, which ansilove reads, in the page's font), or UTF-8 when the screen holds a
// character those bytes cannot.
#pragma once

#include <string>

#include "platform/code_page.h"
#include "platform/vga_palette.h"
#include "screenpack/art_grid.h"

namespace qordox_make {

// `page` is the code page of the grid's codes. A screen in colours of its own (`palette`, its
// background of 16 with `bright_backgrounds`) gives them as PabloDraw's 24-bit codes, which
// ansilove draws. Empty `error` on success.
std::string art_file(const screenpack::ArtGrid& grid, const pc::CodePage& page, std::string& error,
                     const pc::Palette* palette = nullptr, bool bright_backgrounds = false);

}  // namespace qordox_make
