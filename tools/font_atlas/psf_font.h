// PC Screen Font (version 1) as Debian's console fonts ship it: 256 or 512 glyphs of 8 pixels
// by `height` rows, and the table of Unicode characters each glyph stands for.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace font_atlas {

struct PsfFont {
    int height = 0;
    std::vector<std::uint8_t> glyphs;  // glyph after glyph, one byte per row
    std::map<char32_t, int> glyph_of;  // Unicode character -> glyph number
    std::span<const std::uint8_t> glyph(int number) const;
};

// Parses an uncompressed PSF1 file; nullopt with `error` set when it is not one or is cut
// short, or when it has no Unicode table (nothing could be mapped).
std::optional<PsfFont> parse_psf1(std::string_view bytes, std::string& error);

}  // namespace font_atlas
