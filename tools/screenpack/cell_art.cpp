#include "screenpack/cell_art.h"

#include "screenpack/art_canvas.h"
#include "screenpack/colour_mapper.h"

namespace screenpack {
namespace {

constexpr int DAC_SHIFT = 2;
constexpr int DAC_LOW_BITS = 4;

// The attribute's colours through the art's palette, as the nearest of the PC's: the
// foreground of its 16, the background of 8 on a screen that blinks.
class PaletteMap {
  public:
    PaletteMap(const Palette& palette, bool bright_backgrounds) {
        for (int i = 0; i < 16; ++i) {
            const pc::Rgb& rgb = palette[i];
            fg_[i] = nearest_pc_colour(rgb.red, rgb.green, rgb.blue).colour;
            bg_[i] =
                nearest_pc_colour(rgb.red, rgb.green, rgb.blue, bright_backgrounds ? 16 : 8).colour;
        }
        bright_backgrounds_ = bright_backgrounds;
    }
    std::uint8_t map(std::uint8_t attr) const {
        const int fg = fg_[attr & 0x0F];
        if (bright_backgrounds_) {
            return static_cast<std::uint8_t>(fg | bg_[attr >> 4] << 4);
        }
        return static_cast<std::uint8_t>(fg | bg_[(attr >> 4) & 7] << 4 | (attr & 0x80));
    }

  private:
    int fg_[16];
    int bg_[16];
    bool bright_backgrounds_;
};

std::string font_warning(const std::string& file_name, const ArtFont& font,
                         const pc::CodePage& page) {
    return file_name + ": warning: the art's own font (" + std::to_string(font.characters) +
           " characters of 8x" + std::to_string(font.height) +
           ") is not kept: the screen shows code page " + std::to_string(page.number) + "'s glyphs";
}

constexpr int SCREEN_FONT_HEIGHT = 16;
constexpr int SCREEN_FONT_CHARACTERS = 256;

// The font as the screen keeps it (`use` keep, 8x16: its first 256 characters), or none with a
// warning.
void keep_font(const ArtFont& font, const std::string& file_name, const pc::CodePage& page,
               PaletteUse use, CellArtResult& result) {
    if (use != PaletteUse::keep || font.height != SCREEN_FONT_HEIGHT) {
        result.warnings.push_back(font_warning(file_name, font, page));
        return;
    }
    result.font = ArtFont{SCREEN_FONT_HEIGHT, SCREEN_FONT_CHARACTERS,
                          font.bitmaps.substr(0, SCREEN_FONT_HEIGHT * SCREEN_FONT_CHARACTERS)};
    if (font.characters > SCREEN_FONT_CHARACTERS) {
        result.warnings.push_back(file_name + ": warning: the art's font has " +
                                  std::to_string(font.characters) +
                                  " characters; the screen keeps its first 256");
    }
}

}  // namespace

pc::Rgb from_dac(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    const auto widen = [](std::uint8_t value) {
        const int six = value & 0x3F;
        return static_cast<std::uint8_t>(six << DAC_SHIFT | six >> DAC_LOW_BITS);
    };
    return pc::Rgb{widen(red), widen(green), widen(blue)};
}

CellArtResult window_of_cells(const CellArt& art, const std::string& file_name,
                              const pc::CodePage& page, int first_row, PaletteUse use) {
    CellArtResult result;
    if (!art.error.empty()) {
        result.errors.push_back(file_name + ": " + art.error);
        return result;
    }
    if (art.width > ART_COLS) {
        result.errors.push_back(file_name + ": the art is " + std::to_string(art.width) +
                                " columns wide; the screen has " + std::to_string(ART_COLS));
        return result;
    }
    const std::size_t width = static_cast<std::size_t>(std::max(art.width, 1));
    const std::size_t rows = (art.cells.size() + width - 1) / width;
    if (rows > static_cast<std::size_t>(ArtCanvas::MAX_ROWS)) {
        result.errors.push_back(file_name + ": the art is " + std::to_string(rows) +
                                " rows tall; at most " + std::to_string(ArtCanvas::MAX_ROWS) +
                                " are read");
        return result;
    }
    result.bright_backgrounds = art.bright_backgrounds;
    std::optional<PaletteMap> map;
    if (art.palette && *art.palette != pc::VGA_PALETTE) {
        if (use == PaletteUse::keep) {
            result.palette = art.palette;
        } else {
            map.emplace(*art.palette, art.bright_backgrounds);
        }
    }
    ArtCanvas canvas;
    std::size_t mapped = art.mapped_cells;
    for (std::size_t i = 0; i < art.cells.size(); ++i) {
        ArtCell cell = art.cells[i];
        // Glyph 0 is a blank, as 32 is: the art files hold it for blank cells, and .ans
        // cannot.
        cell.ch = cell.ch == 0 ? ' ' : cell.ch;
        if (map) {
            const std::uint8_t attr = map->map(cell.attr);
            mapped += attr != cell.attr ? 1 : 0;
            cell.attr = attr;
        }
        canvas.put(static_cast<int>(i % width), static_cast<int>(i / width), cell);
    }
    result.grid = canvas.window(first_row - 1);
    result.height = canvas.height();
    if (mapped > 0) {
        result.warnings.push_back(
            file_name + ": warning: " + std::to_string(mapped) +
            (mapped == 1 ? " cell" : " cells") +
            " drawn in colours the PC does not have, shown in the nearest of its 16" +
            (map ? " (the art's own palette)" : ""));
    }
    if (art.font) {
        keep_font(*art.font, file_name, page, use, result);
    }
    return result;
}

}  // namespace screenpack
