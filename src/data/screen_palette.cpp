#include "data/screen_palette.h"

namespace qordox {

pc::Palette read_screen_palette(const std::uint8_t* at) {
    pc::Palette palette;
    for (pc::Rgb& colour : palette) {
        colour = pc::Rgb{at[0], at[1], at[2]};
        at += 3;
    }
    return palette;
}

void write_screen_palette(const pc::Palette& palette, std::uint8_t* at) {
    for (const pc::Rgb& colour : palette) {
        *at++ = colour.red;
        *at++ = colour.green;
        *at++ = colour.blue;
    }
}

}  // namespace qordox
