// The 8x16 glyph atlas of a code page for the browser's text screen: for each of the 256 codes
// its 16 rows, one byte each, most significant bit leftmost.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "font_atlas/psf_font.h"
#include "platform/code_page.h"

namespace font_atlas {

inline constexpr int GLYPH_ROWS = 16;
inline constexpr int CODES = 256;

struct Atlas {
    std::array<std::uint8_t, CODES * GLYPH_ROWS> rows{};
    std::vector<int> missing;  // codes with a character that no font covers (left blank)
};

// Takes each code's glyph, for the character `page` gives it, from the first font that has
// that character (or a stand-in for it). Code 0, the space and the codes the page leaves
// without a character stay blank. Every font must be 16 rows high.
Atlas build_atlas(const std::vector<PsfFont>& fonts,
                  const pc::CodePage& page = pc::code_page_437());

// The atlas as a script for the page: `var QX_FONT_ATLAS = "<base64>";`.
std::string atlas_script(const Atlas& atlas);

}  // namespace font_atlas
