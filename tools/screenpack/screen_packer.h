// Packs an 80x25 grid into the PackedScreen byte code, compactly: runs of a character become
// codes 25 and 26, colour codes appear only where the attribute must change, and each row
// stops after its last cell that differs from the cleared screen. Cells the art wrote keep
// their exact attribute; cells it skipped inside a row become blanks on black in whatever
// foreground is current. The image is always 25 rows, each ended by code 24, and a last 0.
#pragma once

#include <cstdint>
#include <vector>

#include "screenpack/art_grid.h"

namespace screenpack {

struct PackFigures {
    std::size_t cells = 0;  // cells the image writes
    int first_row = 0;      // rows that hold a written cell, 1-based; 0 when none
    int last_row = 0;
};

std::vector<std::uint8_t> pack_screen(const ArtGrid& grid, PackFigures* figures = nullptr);

}  // namespace screenpack
