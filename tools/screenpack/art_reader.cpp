// read_art: the format chosen (art_format.h), then the text formats read by the ANSI reader
// and the binary ones by theirs.
#include "screenpack/ans_reader.h"
#include "screenpack/binary_formats.h"

namespace screenpack {
namespace {

CellArt read_cells(ArtFormat format, std::string_view art, const std::optional<Sauce>& sauce) {
    switch (format) {
        case ArtFormat::xbin:
            return read_xbin(art);
        case ArtFormat::binary_text:
            return read_binary_text(art, sauce);
        case ArtFormat::artworx:
            return read_artworx(art);
        case ArtFormat::icedraw:
            return read_icedraw(art);
        default:
            return read_tundra(art);
    }
}

}  // namespace

ReadResult read_art(std::string_view bytes, const std::string& file_name, Encoding encoding,
                    const pc::CodePage& page, int first_row, PaletteUse palette_use,
                    const LackingCharacters& lacking) {
    const SplitArt split = split_sauce(bytes, false);
    const ArtFormat format = choose_format(split.sauce, file_name, split.art);
    if (format == ArtFormat::ansi || format == ArtFormat::pcboard || format == ArtFormat::avatar) {
        return read_ans(bytes, file_name, encoding, page, first_row, format, lacking);
    }
    const CellArt cells = read_cells(format, split.art, split.sauce);
    CellArtResult window = window_of_cells(cells, file_name, page, first_row, palette_use);
    ReadResult result;
    result.format = format;
    result.grid = window.grid;
    result.height = window.height;
    result.errors = std::move(window.errors);
    result.warnings = std::move(window.warnings);
    result.record.bright_backgrounds = window.bright_backgrounds;
    result.record.has_sauce = split.sauce.has_value();
    if (split.sauce) {
        result.record.sauce = split.sauce->fields;
    }
    result.palette = cells.palette;
    result.shown_palette = window.palette;
    result.font = cells.font;
    result.shown_font = window.font;
    return result;
}

}  // namespace screenpack
