/*
 * Turns a colour as a terminal reports it back into its position in PC_COLOURS.
 */
#include "e2e/pc_palette.h"

#include <cstdio>
#include <string_view>

namespace test::e2e {

int pc_colour_of_rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    char text[7];
    std::snprintf(text, sizeof text, "%02X%02X%02X", red, green, blue);
    for (int c = 0; c < 16; ++c) {
        if (std::string_view(PC_COLOURS[c].rgb) == text) {
            return c;
        }
    }
    return -1;
}

int pc_colour_of_index(int index) {
    for (int c = 0; c < 16; ++c) {
        // Indices below 16 are matched as ANSI ones: 4 gives 1, and so does xterm index 19.
        if (index < 16 ? PC_COLOURS[c].ansi_index == index : PC_COLOURS[c].xterm_index == index) {
            return c;
        }
    }
    return -1;
}

}  // namespace test::e2e
