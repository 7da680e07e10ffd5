#include "screenpack/packed_grid.h"

#include "data/packed_screen.h"
#include "platform/video_memory.h"

namespace screenpack {

ArtGrid unpack_to_grid(const std::vector<std::uint8_t>& packed) {
    pc::video_reset();
    qordox::unpack_screen(packed.data(), qordox::screen_target,
                          static_cast<std::uint16_t>(packed.size()));
    ArtGrid grid;
    for (int i = 0; i < ART_COLS * ART_ROWS; ++i) {
        const pc::Cell cell = pc::video_cell(qordox::screen_target.cell + i);
        grid[i] = ArtCell{cell.ch, cell.attr, true};
    }
    return grid;
}

}  // namespace screenpack
