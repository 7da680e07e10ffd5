#include "screenpack/binary_formats.h"

#include <algorithm>
#include <cstdint>

#include "screenpack/art_canvas.h"
#include "screenpack/colour_mapper.h"

namespace screenpack {
namespace {

constexpr std::size_t MAX_CELLS = static_cast<std::size_t>(ArtCanvas::MAX_ROWS) * ART_COLS;
constexpr std::uint8_t BRIGHT_BIT = 0x80;

std::uint8_t byte_at(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint8_t>(bytes[at]);
}
int u16_at(std::string_view bytes, std::size_t at) {
    return byte_at(bytes, at) | byte_at(bytes, at + 1) << 8;
}
std::uint32_t u32_big_endian_at(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint32_t>(byte_at(bytes, at)) << 24 |
           static_cast<std::uint32_t>(byte_at(bytes, at + 1)) << 16 |
           static_cast<std::uint32_t>(byte_at(bytes, at + 2)) << 8 | byte_at(bytes, at + 3);
}

Palette dac_palette(std::string_view bytes, std::size_t at) {
    Palette palette;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        palette[i] = from_dac(byte_at(bytes, at + 3 * i), byte_at(bytes, at + 3 * i + 1),
                              byte_at(bytes, at + 3 * i + 2));
    }
    return palette;
}

ArtCell cell(std::uint8_t ch, std::uint8_t attr) {
    return ArtCell{ch, attr, true};
}

// Cells as pairs of character and attribute bytes, up to `limit` of them.
void read_pairs(std::string_view bytes, std::size_t from, std::size_t limit, CellArt& art) {
    for (std::size_t at = from; at + 1 < bytes.size() && art.cells.size() < limit; at += 2) {
        art.cells.push_back(cell(byte_at(bytes, at), byte_at(bytes, at + 1)));
    }
}

// An art that uses bit 7 takes it as a bright background (the formats of the iCE editors).
bool uses_bit_7(const CellArt& art) {
    return std::any_of(art.cells.begin(), art.cells.end(),
                       [](const ArtCell& c) { return (c.attr & BRIGHT_BIT) != 0; });
}

// The rows a screen reads, or an error naming the height when there are more.
bool within_rows(long rows, CellArt& art) {
    if (rows > ArtCanvas::MAX_ROWS) {
        art.error = "the art is " + std::to_string(rows) + " rows tall; at most " +
                    std::to_string(ArtCanvas::MAX_ROWS) + " are read";
        return false;
    }
    return true;
}

// XBin's compressed cells: a byte of kind (bits 7-6) and count - 1 (bits 5-0), then the
// cells: each in full (0), one character for all with their attributes (1), one attribute
// for all with their characters (2), or one cell repeated (3).
void read_xbin_runs(std::string_view bytes, std::size_t at, std::size_t cells, CellArt& art) {
    constexpr int IN_FULL = 0, ONE_CHARACTER = 1, ONE_ATTRIBUTE = 2;
    const auto next = [&](std::uint8_t& into) {
        if (at >= bytes.size()) {
            return false;
        }
        into = byte_at(bytes, at++);
        return true;
    };
    while (at < bytes.size() && art.cells.size() < cells) {
        const int kind = byte_at(bytes, at) >> 6;
        const int count = (byte_at(bytes, at) & 0x3F) + 1;
        ++at;
        std::uint8_t ch = 0, attr = 0;
        if ((kind == ONE_CHARACTER || kind > ONE_ATTRIBUTE) && !next(ch)) {
            return;
        }
        if (kind >= ONE_ATTRIBUTE && !next(attr)) {
            return;
        }
        for (int k = 0; k < count && art.cells.size() < cells; ++k) {
            if ((kind == IN_FULL || kind == ONE_ATTRIBUTE) && !next(ch)) {
                return;
            }
            if ((kind == IN_FULL || kind == ONE_CHARACTER) && !next(attr)) {
                return;
            }
            art.cells.push_back(cell(ch, attr));
        }
    }
}

}  // namespace

CellArt read_xbin(std::string_view bytes) {
    constexpr std::size_t HEADER = 11;
    constexpr std::size_t PALETTE_BYTES = 48;
    constexpr int HAS_PALETTE = 0x01, HAS_FONT = 0x02, COMPRESSED = 0x04, NON_BLINK = 0x08,
                  FONT_512 = 0x10;
    CellArt art;
    if (bytes.size() < HEADER || bytes.substr(0, 5) != "XBIN\x1a") {
        art.error = "not an XBin: it does not begin with \"XBIN\" and ^Z";
        return art;
    }
    art.width = u16_at(bytes, 5);
    const int height = u16_at(bytes, 7);
    // A font height of 0 is read as the VGA's 16.
    const int font_height = byte_at(bytes, 9) == 0 ? 16 : byte_at(bytes, 9);
    const int flags = byte_at(bytes, 10);
    if (art.width > ART_COLS || art.width == 0 || !within_rows(height, art)) {
        art.error = art.width == 0 ? "an XBin of 0 columns" : art.error;
        return art;
    }
    std::size_t at = HEADER;
    if (flags & HAS_PALETTE) {
        if (at + PALETTE_BYTES > bytes.size()) {
            art.error = "the XBin ends inside its palette";
            return art;
        }
        art.palette = dac_palette(bytes, at);
        at += PALETTE_BYTES;
    }
    if (flags & HAS_FONT) {
        const int characters = flags & FONT_512 ? 512 : 256;
        const std::size_t font_bytes = static_cast<std::size_t>(font_height) * characters;
        if (at + font_bytes > bytes.size()) {
            art.error = "the XBin ends inside its font";
            return art;
        }
        art.font = ArtFont{font_height, characters, std::string(bytes.substr(at, font_bytes))};
        at += font_bytes;
    }
    const std::size_t cells = static_cast<std::size_t>(art.width) * height;
    if (flags & COMPRESSED) {
        read_xbin_runs(bytes, at, cells, art);
    } else {
        read_pairs(bytes, at, cells, art);
    }
    art.bright_backgrounds = (flags & NON_BLINK) != 0;
    return art;
}

CellArt read_binary_text(std::string_view bytes, const std::optional<Sauce>& sauce) {
    constexpr int BINARY_TEXT = 5;
    constexpr int WIDTH_WITHOUT_RECORD = 160;
    CellArt art;
    const bool says = sauce && sauce->data_type == BINARY_TEXT && sauce->file_type > 0;
    art.width = says ? 2 * sauce->file_type : WIDTH_WITHOUT_RECORD;
    if (art.width > ART_COLS) {
        return art;
    }
    const std::size_t rows = (bytes.size() / 2 + art.width - 1) / art.width;
    if (!within_rows(static_cast<long>(rows), art)) {
        return art;
    }
    read_pairs(bytes, 0, MAX_CELLS, art);
    art.bright_backgrounds = sauce && non_blink(sauce->fields);
    return art;
}

CellArt read_artworx(std::string_view bytes) {
    constexpr std::size_t PALETTE_AT = 1;
    constexpr std::size_t FONT_AT = PALETTE_AT + 64 * 3;
    constexpr std::size_t FONT_BYTES = 4096;
    constexpr std::size_t CELLS_AT = FONT_AT + FONT_BYTES;
    // The EGA palette registers that the 16 text colours use.
    constexpr int TEXT_COLOURS[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
    CellArt art;
    if (bytes.size() < CELLS_AT) {
        art.error = "not an ArtWorx ADF: " + std::to_string(bytes.size()) +
                    " bytes, fewer than its palette and font take";
        return art;
    }
    Palette palette;
    for (int i = 0; i < 16; ++i) {
        const std::size_t at = PALETTE_AT + 3 * TEXT_COLOURS[i];
        palette[i] = from_dac(byte_at(bytes, at), byte_at(bytes, at + 1), byte_at(bytes, at + 2));
    }
    art.palette = palette;
    art.font = ArtFont{16, 256, std::string(bytes.substr(FONT_AT, FONT_BYTES))};
    const std::size_t rows = ((bytes.size() - CELLS_AT) / 2 + ART_COLS - 1) / ART_COLS;
    if (!within_rows(static_cast<long>(rows), art)) {
        return art;
    }
    read_pairs(bytes, CELLS_AT, MAX_CELLS, art);
    art.bright_backgrounds = uses_bit_7(art);
    return art;
}

CellArt read_icedraw(std::string_view bytes) {
    constexpr std::size_t HEADER = 12;
    constexpr std::size_t FONT_BYTES = 4096;
    constexpr std::size_t PALETTE_BYTES = 48;
    constexpr std::uint8_t RUN = 1;
    CellArt art;
    if (bytes.size() < HEADER + FONT_BYTES + PALETTE_BYTES || (bytes.substr(0, 4) != "\x04"
                                                                                     "1.4" &&
                                                               bytes.substr(0, 4) != "\x04"
                                                                                     "1.3")) {
        art.error =
            "not an iCE Draw IDF: it does not begin with ^D and \"1.4\", or has no "
            "font and palette";
        return art;
    }
    art.width = u16_at(bytes, 8) + 1;
    if (art.width > ART_COLS) {
        return art;
    }
    const std::size_t end = bytes.size() - FONT_BYTES - PALETTE_BYTES;
    const std::size_t limit = MAX_CELLS + 1;  // one more tells that there are too many rows
    for (std::size_t at = HEADER; at + 1 < end && art.cells.size() < limit;) {
        if (byte_at(bytes, at) != RUN) {
            art.cells.push_back(cell(byte_at(bytes, at), byte_at(bytes, at + 1)));
            at += 2;
            continue;
        }
        if (at + 5 >= end) {
            break;
        }
        const std::size_t count = static_cast<std::size_t>(u16_at(bytes, at + 2));
        const ArtCell repeated = cell(byte_at(bytes, at + 4), byte_at(bytes, at + 5));
        art.cells.insert(art.cells.end(), std::min(count, limit - art.cells.size()), repeated);
        at += 6;
    }
    const std::size_t rows = (art.cells.size() + art.width - 1) / art.width;
    if (!within_rows(static_cast<long>(rows), art)) {
        return art;
    }
    art.font = ArtFont{16, 256, std::string(bytes.substr(end, FONT_BYTES))};
    art.palette = dac_palette(bytes, end + FONT_BYTES);
    art.bright_backgrounds = uses_bit_7(art);
    return art;
}

CellArt read_tundra(std::string_view bytes) {
    constexpr std::size_t HEADER = 9;
    constexpr std::uint8_t POSITION = 1, FOREGROUND = 2, BACKGROUND = 4, BOTH = 6;
    CellArt art;
    if (bytes.size() < HEADER || byte_at(bytes, 0) != 24 || bytes.substr(1, 8) != "TUNDRA24") {
        art.error = "not a TundraDraw file: it does not begin with ^X and \"TUNDRA24\"";
        return art;
    }
    // The colours start black on black, as the renderer starts them.
    PcColour fg{0, true};
    PcColour bg{0, true};
    std::size_t row = 0, col = 0;
    const auto colour_at = [&](std::size_t at, int colours) {
        return nearest_pc_colour(byte_at(bytes, at + 1), byte_at(bytes, at + 2),
                                 byte_at(bytes, at + 3), colours);
    };
    for (std::size_t at = HEADER; at < bytes.size();) {
        if (col == static_cast<std::size_t>(ART_COLS)) {
            col = 0;
            ++row;
        }
        const std::uint8_t code = byte_at(bytes, at);
        std::uint8_t ch = code;
        if (code == POSITION) {
            if (at + 8 >= bytes.size()) {
                break;
            }
            const std::uint32_t to_row = u32_big_endian_at(bytes, at + 1);
            const std::uint32_t to_col = u32_big_endian_at(bytes, at + 5);
            if (to_col >= static_cast<std::uint32_t>(ART_COLS)) {
                art.width = static_cast<int>(std::min<std::uint32_t>(to_col + 1, 65535));
                return art;
            }
            if (!within_rows(static_cast<long>(std::min<std::uint32_t>(to_row, 1u << 30)) + 1,
                             art)) {
                return art;
            }
            row = to_row, col = to_col;
            at += 9;
            continue;
        }
        if (code == FOREGROUND || code == BACKGROUND || code == BOTH) {
            const std::size_t length = code == BOTH ? 10 : 6;
            if (at + length > bytes.size()) {
                break;
            }
            ch = byte_at(bytes, at + 1);
            if (code != BACKGROUND) {
                fg = colour_at(at + 2, 16);
            }
            if (code != FOREGROUND) {
                bg = colour_at(at + (code == BOTH ? 6 : 2), 16);
            }
            at += length;
            if (ch == POSITION || ch == FOREGROUND || ch == BACKGROUND || ch == BOTH) {
                continue;  // the renderer draws no cell for a code's own byte
            }
        } else {
            ++at;
        }
        if (!within_rows(static_cast<long>(row) + 1, art)) {
            return art;
        }
        const std::size_t index = row * ART_COLS + col;
        if (index >= art.cells.size()) {
            art.cells.resize(index + 1);
        }
        const auto attr = static_cast<std::uint8_t>(fg.colour | bg.colour << 4);
        art.cells[index] = cell(ch, attr);
        art.mapped_cells += fg.exact && bg.exact ? 0 : 1;
        art.bright_backgrounds = art.bright_backgrounds || bg.colour >= 8;
        ++col;
    }
    return art;
}

}  // namespace screenpack
