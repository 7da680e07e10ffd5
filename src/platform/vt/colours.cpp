#include "platform/vt/colours.h"

namespace pc::vt {
namespace {

// Squared distance, each channel weighed alike: close enough for picking among fixed colours.
int distance(Rgb a, Rgb b) {
    const int red = a.red - b.red;
    const int green = a.green - b.green;
    const int blue = a.blue - b.blue;
    return red * red + green * green + blue * blue;
}

// xterm's cube levels, and its grey ramp of 24 from 8 in steps of 10.
constexpr int CUBE_LEVELS[6] = {0, 95, 135, 175, 215, 255};
constexpr int CUBE_FIRST = 16;
constexpr int GREY_FIRST = 232;
constexpr int GREY_COUNT = 24;

Rgb xterm_colour(int index) {
    if (index >= GREY_FIRST) {
        const auto level = static_cast<std::uint8_t>(8 + 10 * (index - GREY_FIRST));
        return Rgb{level, level, level};
    }
    const int cube = index - CUBE_FIRST;
    return Rgb{static_cast<std::uint8_t>(CUBE_LEVELS[cube / 36]),
               static_cast<std::uint8_t>(CUBE_LEVELS[cube / 6 % 6]),
               static_cast<std::uint8_t>(CUBE_LEVELS[cube % 6])};
}

}  // namespace

int nearest_xterm_256(Rgb colour) {
    int best = CUBE_FIRST;
    for (int index = CUBE_FIRST; index < GREY_FIRST + GREY_COUNT; ++index) {
        if (distance(xterm_colour(index), colour) < distance(xterm_colour(best), colour)) {
            best = index;
        }
    }
    return best;
}

int nearest_vga_colour(Rgb colour) {
    int best = 0;
    for (int index = 1; index < 16; ++index) {
        if (distance(VGA_PALETTE[index], colour) < distance(VGA_PALETTE[best], colour)) {
            best = index;
        }
    }
    return best;
}

ColourMode choose_colour_mode(std::string_view colorterm, int terminfo_colors) {
    if (colorterm == "truecolor" || colorterm == "24bit") {
        return ColourMode::truecolor;
    }
    return terminfo_colors >= 256 ? ColourMode::indexed256 : ColourMode::ansi16;
}

}  // namespace pc::vt
