// The 8x16 glyph atlas of code page 437 for the browser's text screen: for each of the 256
// codes its 16 rows, one byte each, most significant bit leftmost.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "font_atlas/psf_font.h"

namespace font_atlas {

inline constexpr int GLYPH_ROWS = 16;
inline constexpr int CODES = 256;

struct Atlas {
    std::array<std::uint8_t, CODES * GLYPH_ROWS> rows{};
    std::vector<int> missing;  // codes that no font covers (left blank)
};

// Takes each code's glyph from the first font that has its character (or a stand-in for it).
// Code 0 and the space stay blank. Every font must be 16 rows high.
Atlas build_atlas(const std::vector<PsfFont>& fonts);

// The atlas as a script for the page: `var QX_FONT_ATLAS = "<base64>";`.
std::string atlas_script(const Atlas& atlas);

}  // namespace font_atlas
