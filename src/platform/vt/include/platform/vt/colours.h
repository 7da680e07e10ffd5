// The PC's 16 text colours on a terminal: the exact VGA palette (vga_palette.h) as 24-bit colour,
// the nearest fixed xterm 256-colour indices, or the 16 ANSI colours.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/vga_palette.h"

namespace pc::vt {

enum class ColourMode : std::uint8_t { ansi16, indexed256, truecolor };

// Outside the themable 0-15, so that every terminal shows the same colour.
inline constexpr std::array<std::uint8_t, 16> XTERM_256_INDEX = {
    16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231,
};

// PC colour order (blue bit 0, red bit 2) to ANSI order (red bit 0, blue bit 2).
constexpr int ansi_index(int pc_colour) {
    return ((pc_colour & 1) << 2) | (pc_colour & 2) | ((pc_colour & 4) >> 2) | (pc_colour & 8);
}

// The terminal's colours: COLORTERM "truecolor" or "24bit" means 24-bit; else by the number of
// colours terminfo gives.
ColourMode choose_colour_mode(std::string_view colorterm, int terminfo_colors);

}  // namespace pc::vt
