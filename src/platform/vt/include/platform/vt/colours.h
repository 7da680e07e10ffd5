// The PC's 16 text colours on a terminal: the screen's palette (the VGA's, vga_palette.h, or
// its own) as 24-bit colour, the nearest fixed xterm 256-colour indices, or the nearest of the
// 16 ANSI colours.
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

// The fixed xterm 256-colour index (16-255: the 6x6x6 cube and the grey ramp) nearest to
// `colour`, for a palette other than the VGA's.
int nearest_xterm_256(Rgb colour);
// The VGA colour (0-15) nearest to `colour`, for a terminal of the 16 ANSI colours.
int nearest_vga_colour(Rgb colour);

// The terminal's colours: COLORTERM "truecolor" or "24bit" means 24-bit; else by the number of
// colours terminfo gives.
ColourMode choose_colour_mode(std::string_view colorterm, int terminfo_colors);

}  // namespace pc::vt
