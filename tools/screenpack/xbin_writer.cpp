/*
 * Builds an XBin in one string: header, optional palette, optional font, character and attribute
 * pairs in grid order, then an optional SAUCE trailer.
 */
#include "screenpack/xbin_writer.h"

#include "screenpack/sauce.h"

namespace screenpack {
namespace {

constexpr char HAS_PALETTE = 0x01;
constexpr char HAS_FONT = 0x02;
constexpr char NON_BLINK = 0x08;
constexpr char FONT_HEIGHT = 16;
constexpr int DAC_SHIFT = 2;

// Low byte first, so 80 goes out as 0x50 0x00; values must lie within 0 to 65535.
void put_u16(std::string& out, int value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

}  // namespace

std::string write_xbin(const ArtGrid& grid, const std::optional<pc::Palette>& palette,
                       const qordox::ScreenRecord& record, const std::vector<std::uint8_t>& font) {
    std::string out = "XBIN\x1a";
    put_u16(out, ART_COLS);
    put_u16(out, ART_ROWS);
    out.push_back(FONT_HEIGHT);
    // Nothing else tells a reader which sections follow, so the palette and font bits must agree
    // with what is appended below.
    out.push_back(static_cast<char>((palette ? HAS_PALETTE : 0) | (font.empty() ? 0 : HAS_FONT) |
                                    (record.bright_backgrounds ? NON_BLINK : 0)));
    if (palette) {
        for (const pc::Rgb& colour : *palette) {
            for (const std::uint8_t channel : {colour.red, colour.green, colour.blue}) {
                // A full channel of 255 becomes 63, the 6-bit maximum.
                out.push_back(static_cast<char>(channel >> DAC_SHIFT));
            }
        }
    }
    // An empty font appends nothing, matching its cleared flag.
    out.append(font.begin(), font.end());
    for (const ArtCell& cell : grid) {
        out.push_back(static_cast<char>(cell.written ? cell.ch : ' '));
        out.push_back(static_cast<char>(cell.written ? cell.attr : DEFAULT_ATTR));
    }
    if (record.has_sauce) {
        out.push_back(END_OF_FILE);
        out += sauce_bytes(record.sauce, ART_ROWS, true);
    }
    return out;
}

}  // namespace screenpack
