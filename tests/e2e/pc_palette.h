// The PC's 16 text colours as terminals show them, written down independently of the program's
// own tables so that the tests check them: the VGA palette, the xterm 256-colour indices that
// stand for them, and the ANSI order of the 16-colour terminals.
#pragma once

#include <cstdint>

namespace test::e2e {

struct PcColour {
    const char* rgb;  // "RRGGBB"
    int xterm_index;  // 256-colour mode
    int ansi_index;   // 16-colour mode (0-7 normal, 8-15 bright)
};

inline constexpr PcColour PC_COLOURS[16] = {
    {"000000", 16, 0},  {"0000AA", 19, 4},   {"00AA00", 34, 2},   {"00AAAA", 37, 6},
    {"AA0000", 124, 1}, {"AA00AA", 127, 5},  {"AA5500", 130, 3},  {"AAAAAA", 248, 7},
    {"555555", 240, 8}, {"5555FF", 63, 12},  {"55FF55", 83, 10},  {"55FFFF", 87, 14},
    {"FF5555", 203, 9}, {"FF55FF", 207, 13}, {"FFFF55", 227, 11}, {"FFFFFF", 231, 15},
};

// The PC colour (0..15) of a 24-bit colour, an xterm index or an ANSI index; -1 for none.
int pc_colour_of_rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
int pc_colour_of_index(int index);

}  // namespace test::e2e
