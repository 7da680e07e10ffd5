// A piece of art as qordox-make takes it for a screen: read in the window the options choose
// (its first row, for art taller than the screen), checked, and packed with its record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/screen_record.h"
#include "platform/code_page.h"
#include "platform/vga_palette.h"
#include "screenpack/art_grid.h"

namespace qordox_make {

// The largest piece of art read: room for thousands of rows of 80 columns, each cell with its
// own colour codes.
inline constexpr std::size_t ART_LIMIT_BYTES = std::size_t{4} << 20;

struct ArtInput {
    std::vector<std::uint8_t> packed;
    qordox::ScreenRecord record;
    std::optional<pc::Palette> palette;  // the art's own colours, where not the VGA's
    std::vector<std::uint8_t> font;      // the art's own 8x16 font (4096 bytes), or empty
    screenpack::ArtGrid grid;            // the window as read, for checks of its own
    std::vector<std::string> errors;     // "FILE:LINE:COL: what is wrong"
    std::vector<std::string> warnings;   // "FILE: warning: ..."
    bool ok() const { return errors.empty(); }
};

// `bytes` is the file `path`'s; `from` the row that `from_option` (--menu-from, --exit-from)
// gave, if any. `page` is the reader's code page: UTF-8 art is read into its codes, and the
// bytes of other art are its codes as they stand. A character of UTF-8 art that the page lacks
// is an error, or with `stand_ins` (all but --strict) one cell in its place, its plain stand-in
// or Latin letter, with a warning (see screenpack::LackingCharacters).
ArtInput read_art_input(std::string_view bytes, const std::string& path,
                        const std::string& from_option, std::optional<int> from,
                        const pc::CodePage& page, bool stand_ins = false);

}  // namespace qordox_make
