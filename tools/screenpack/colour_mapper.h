// Colours that the PC does not have (xterm's 256 and 24-bit colours, PabloDraw's 24-bit
// codes) as the nearest of its 16 VGA colours.
#pragma once

#include <cstdint>

namespace screenpack {

struct PcColour {
    int colour = 0;     // 0-15, the PC's order (blue bit 0, red bit 2, intensity bit 3)
    bool exact = true;  // the colour asked for is this one
};

// The nearest VGA colour, by distance in RGB, of the first `colours` (16, or 8 for the
// backgrounds of a screen that blinks).
PcColour nearest_pc_colour(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                           int colours = 16);

// xterm's colour `index` (0-255): 0-15 are the 16 colours themselves, 16-231 the 6x6x6 cube,
// 232-255 the greys.
PcColour xterm_colour(int index);

}  // namespace screenpack
