#include "qordox_make/art_input.h"

#include <algorithm>

#include "docimage/latin_transliterator.h"
#include "screenpack/ans_reader.h"
#include "screenpack/screen_packer.h"

namespace qordox_make {

ArtInput read_art_input(std::string_view bytes, const std::string& path,
                        const std::string& from_option, std::optional<int> from,
                        const pc::CodePage& page, bool stand_ins) {
    ArtInput input;
    const int first_row = from.value_or(1);
    // One transliterator for every piece: ICU makes it at its first use, in milliseconds.
    static const screenpack::Transliterate latin = docimage::latin_transliterator();
    const screenpack::LackingCharacters lacking{stand_ins,
                                                stand_ins ? latin : screenpack::Transliterate{}};
    screenpack::ReadResult read =
        screenpack::read_art(bytes, path, screenpack::Encoding::automatic, page, first_row,
                             screenpack::PaletteUse::keep, lacking);
    input.errors = std::move(read.errors);
    input.warnings = std::move(read.warnings);
    if (!input.ok()) {
        return input;
    }
    if (first_row > std::max(read.height, 1)) {
        input.errors.push_back(path + ": " + from_option + " " + std::to_string(first_row) +
                               ": the art has " + std::to_string(read.height) + " rows");
        return input;
    }
    if (read.height > screenpack::ART_ROWS || from) {
        const int last = std::min(read.height, first_row + screenpack::ART_ROWS - 1);
        input.warnings.push_back(path + ": warning: the art is " + std::to_string(read.height) +
                                 " rows tall; the screen shows rows " + std::to_string(first_row) +
                                 "-" + std::to_string(last) +
                                 (from ? "" : " (" + from_option + " ROW chooses others)"));
    }
    input.grid = read.grid;
    input.packed = screenpack::pack_screen(read.grid);
    input.record = read.record;
    input.palette = read.shown_palette;
    if (read.shown_font) {
        input.font.assign(read.shown_font->bitmaps.begin(), read.shown_font->bitmaps.end());
    }
    return input;
}

}  // namespace qordox_make
