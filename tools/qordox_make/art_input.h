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
// gave, if any.
// `page` is the reader's code page, which the art is read into.
ArtInput read_art_input(std::string_view bytes, const std::string& path,
                        const std::string& from_option, std::optional<int> from,
                        const pc::CodePage& page);

}  // namespace qordox_make
