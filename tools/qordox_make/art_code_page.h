// The code page a reader's art asks for: the page its SAUCE font names ("IBM VGA 866"), so that
// art drawn in another country's page shows its own glyphs without an option.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/code_page.h"

namespace qordox_make {

// A piece of art as the page is chosen from it: its name in messages and its file's bytes.
struct ArtPiece {
    std::string name;
    std::string_view bytes;
};

// The page the piece's SAUCE font names (see screenpack::font_code_page), whether or not the PC
// knows it; none when it has no record or its font names no page.
std::optional<unsigned> art_font_code_page(std::string_view bytes);

struct ArtPageChoice {
    const pc::CodePage* page = nullptr;  // never null
    std::string chosen_by;               // the piece whose font chose the page, or empty
    std::vector<std::string> warnings;   // "FILE: warning: ..."
};

// The reader's page: `given` (--code-page) when there is one, with a warning on each piece whose
// font names another page; else the page the menu's font names, else the exit's (when both name
// a page the PC knows and they differ, the menu's, with a warning on the exit art); else
// `template_page`, the page of the reader it is made from. A font that names a page the PC does
// not know is told in a warning and chooses nothing.
ArtPageChoice choose_art_code_page(const pc::CodePage* given, const pc::CodePage& template_page,
                                   const std::optional<ArtPiece>& menu,
                                   const std::optional<ArtPiece>& exit);

}  // namespace qordox_make
