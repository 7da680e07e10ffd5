#include "screenpack/colour_mapper.h"

#include "platform/vga_palette.h"
#include "platform/vt/colours.h"

namespace screenpack {
namespace {

constexpr int XTERM_SYSTEM_COLOURS = 16;
constexpr int XTERM_CUBE_END = 232;
constexpr int XTERM_CUBE_SIDE = 6;
constexpr std::uint8_t XTERM_CUBE_LEVELS[XTERM_CUBE_SIDE] = {0, 95, 135, 175, 215, 255};
constexpr int XTERM_GREY_FIRST = 8;
constexpr int XTERM_GREY_STEP = 10;

int distance(const pc::Rgb& a, int red, int green, int blue) {
    const int dr = a.red - red, dg = a.green - green, db = a.blue - blue;
    return dr * dr + dg * dg + db * db;
}

}  // namespace

PcColour nearest_pc_colour(std::uint8_t red, std::uint8_t green, std::uint8_t blue, int colours) {
    PcColour best;
    int best_distance = -1;
    for (int colour = 0; colour < colours; ++colour) {
        const int d = distance(pc::VGA_PALETTE[colour], red, green, blue);
        if (best_distance < 0 || d < best_distance) {
            best = PcColour{colour, d == 0};
            best_distance = d;
        }
    }
    return best;
}

PcColour xterm_colour(int index) {
    if (index < XTERM_SYSTEM_COLOURS) {
        // ANSI order and the PC's differ only in where red and blue sit: the swap is its own
        // inverse.
        return PcColour{pc::vt::ansi_index(index), true};
    }
    if (index < XTERM_CUBE_END) {
        const int cube = index - XTERM_SYSTEM_COLOURS;
        return nearest_pc_colour(XTERM_CUBE_LEVELS[cube / 36], XTERM_CUBE_LEVELS[cube / 6 % 6],
                                 XTERM_CUBE_LEVELS[cube % 6]);
    }
    const auto grey =
        static_cast<std::uint8_t>(XTERM_GREY_FIRST + XTERM_GREY_STEP * (index - XTERM_CUBE_END));
    return nearest_pc_colour(grey, grey, grey);
}

}  // namespace screenpack
