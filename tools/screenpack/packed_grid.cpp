#include "screenpack/packed_grid.h"

#include "data/packed_screen.h"
#include "platform/video_memory.h"

namespace screenpack {
namespace {

// Expands onto a page filled with `fill` and reads the page back.
std::vector<pc::Cell> expand_over(const std::vector<std::uint8_t>& packed, pc::Cell fill) {
    for (int i = 0; i < ART_COLS * ART_ROWS; ++i) {
        pc::video_put(qordox::screen_target.cell + i, fill);
    }
    qordox::unpack_screen(packed.data(), qordox::screen_target,
                          static_cast<std::uint16_t>(packed.size()));
    std::vector<pc::Cell> page;
    for (int i = 0; i < ART_COLS * ART_ROWS; ++i) {
        page.push_back(pc::video_cell(qordox::screen_target.cell + i));
    }
    return page;
}

}  // namespace

ArtGrid unpack_to_grid(const std::vector<std::uint8_t>& packed) {
    // A cell the image does not write keeps whatever the page held: it shows both fills.
    constexpr pc::Cell FIRST_FILL{0x00, 0x00};
    constexpr pc::Cell SECOND_FILL{0xFF, 0xFF};
    const std::vector<pc::Cell> first = expand_over(packed, FIRST_FILL);
    const std::vector<pc::Cell> second = expand_over(packed, SECOND_FILL);
    ArtGrid grid;
    for (int i = 0; i < ART_COLS * ART_ROWS; ++i) {
        if (!(first[i] == FIRST_FILL && second[i] == SECOND_FILL)) {
            grid[i] = ArtCell{first[i].ch, first[i].attr, true};
        }
    }
    return grid;
}

}  // namespace screenpack
