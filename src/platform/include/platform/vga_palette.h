// The PC's 16 text colours: the VGA's palette at power-on, as 24-bit colour. Every host draws
// with it (the terminal's truecolor, the Windows console's colour table, the web page, which
// gets it at build time), and the tools match art's colours against it.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

struct Rgb {
    std::uint8_t red, green, blue;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The 16 colours a text screen draws with, indexed by PC colour (attribute nibble).
using Palette = std::array<Rgb, 16>;

// Black, blue, green, cyan, red, magenta, brown, light grey, then their bright forms.
inline constexpr Palette VGA_PALETTE = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

}  // namespace pc
