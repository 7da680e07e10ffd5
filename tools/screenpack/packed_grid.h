// A PackedScreen expanded by the program's own expander and read back as a grid: exactly
// what the program shows. Cells the image does not write are left unwritten in the grid.
#pragma once

#include <cstdint>
#include <vector>

#include "screenpack/art_grid.h"

namespace screenpack {

inline constexpr std::size_t MAX_PACKED_BYTES = 65535;  // the expander's length is 16-bit

// `packed` holds at most MAX_PACKED_BYTES. Uses the emulated PC's video memory.
ArtGrid unpack_to_grid(const std::vector<std::uint8_t>& packed);

}  // namespace screenpack
