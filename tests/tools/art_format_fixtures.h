// Small pieces of art in each of the field's binary and BBS formats, built byte by byte as
// their published descriptions lay them out, for the readers' tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test::art {

struct Cell {
    std::uint8_t ch;
    std::uint8_t attr;
};

inline std::string u16(int value) {
    return std::string{static_cast<char>(value & 0xFF), static_cast<char>(value >> 8 & 0xFF)};
}

inline std::string pairs(const std::vector<Cell>& cells) {
    std::string out;
    for (const Cell& cell : cells) {
        out += static_cast<char>(cell.ch);
        out += static_cast<char>(cell.attr);
    }
    return out;
}

// `text` in `attr`, then `fill` to 80 columns.
inline std::vector<Cell> row_of(const std::string& text, std::uint8_t attr, Cell fill = {' ', 7}) {
    std::vector<Cell> row;
    for (const char c : text) {
        row.push_back({static_cast<std::uint8_t>(c), attr});
    }
    row.resize(80, fill);
    return row;
}

inline std::vector<Cell> rows_of(const std::vector<std::vector<Cell>>& rows) {
    std::vector<Cell> cells;
    for (const auto& row : rows) {
        cells.insert(cells.end(), row.begin(), row.end());
    }
    return cells;
}

// The VGA's 16 colours as 6-bit DAC values, each entry's red, green and blue.
inline std::string vga_dac_palette() {
    static const std::uint8_t DAC[16][3] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
                                            {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
                                            {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                                            {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
    std::string out;
    for (const auto& colour : DAC) {
        out.append(reinterpret_cast<const char*>(colour), 3);
    }
    return out;
}

// XBin's compressed form: runs of one cell (kind 3) where a cell repeats, else single cells
// (kind 0).
inline std::string xbin_runs(const std::vector<Cell>& cells) {
    std::string out;
    for (std::size_t i = 0; i < cells.size();) {
        std::size_t run = 1;
        while (i + run < cells.size() && run < 64 && cells[i + run].ch == cells[i].ch &&
               cells[i + run].attr == cells[i].attr) {
            ++run;
        }
        out += static_cast<char>((run > 1 ? 0xC0 : 0x00) | (run - 1));
        out += static_cast<char>(cells[i].ch);
        out += static_cast<char>(cells[i].attr);
        i += run;
    }
    return out;
}

// An XBin of `cells`, 80 wide; `palette` and `font` (16 rows a glyph) when not empty.
inline std::string xbin(const std::vector<Cell>& cells, bool compressed, bool non_blink,
                        const std::string& palette = "", const std::string& font = "") {
    const int flags = (palette.empty() ? 0 : 0x01) | (font.empty() ? 0 : 0x02) |
                      (compressed ? 0x04 : 0) | (non_blink ? 0x08 : 0) |
                      (font.size() == 512 * 16 ? 0x10 : 0);
    return std::string("XBIN\x1a") + u16(80) + u16(static_cast<int>(cells.size() / 80)) +
           static_cast<char>(16) + static_cast<char>(flags) + palette + font +
           (compressed ? xbin_runs(cells) : pairs(cells));
}

// A SAUCE record of DataType `data_type` and FileType `file_type`, `flags` its TFlags.
inline std::string sauce(int data_type, int file_type, int width = 80, int flags = 0) {
    std::string record = "SAUCE00" + std::string(121, '\0');
    record.replace(7, 7, "Harbour");
    record[94] = static_cast<char>(data_type);
    record[95] = static_cast<char>(file_type);
    record.replace(96, 2, u16(width));
    record[105] = static_cast<char>(flags);
    return record;
}

// An ArtWorx ADF: version 1, a 64-colour palette whose text colours are `palette`'s, the 8x16
// `font` (4096 bytes), the cells.
inline std::string artworx(const std::vector<Cell>& cells, const std::string& palette,
                           const std::string& font) {
    static const int TEXT_COLOURS[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
    std::string registers(64 * 3, '\0');
    for (int i = 0; i < 16; ++i) {
        registers.replace(3 * TEXT_COLOURS[i], 3, palette.substr(3 * i, 3));
    }
    return "\x01" + registers + font + pairs(cells);
}

// An iCE Draw IDF, 80 wide: runs of a repeated cell as 01 00, a count, the cell.
inline std::string icedraw(const std::vector<Cell>& cells, const std::string& palette,
                           const std::string& font) {
    std::string data;
    for (std::size_t i = 0; i < cells.size();) {
        std::size_t run = 1;
        while (i + run < cells.size() && cells[i + run].ch == cells[i].ch &&
               cells[i + run].attr == cells[i].attr) {
            ++run;
        }
        if (run >= 3 || cells[i].ch == 1) {
            data += std::string("\x01\x00", 2) + u16(static_cast<int>(run)) + pairs({cells[i]});
        } else {
            data += pairs(std::vector<Cell>(run, cells[i]));
        }
        i += run;
    }
    const std::string corners =
        u16(0) + u16(0) + u16(79) + u16(static_cast<int>(cells.size() / 80) - 1);
    return "\x04"
           "1.4" +
           corners + data + font + palette;
}

// A TundraDraw file of `body` (its codes: 1 position, 2 foreground, 4 background, 6 both).
inline std::string tundra(const std::string& body) {
    return "\x18TUNDRA24" + body;
}
inline std::string tundra_colour(int red, int green, int blue) {
    return std::string{'\0', static_cast<char>(red), static_cast<char>(green),
                       static_cast<char>(blue)};
}
inline std::string tundra_position(int row, int col) {
    const auto be32 = [](int v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 8), static_cast<char>(v)};
    };
    return "\x01" + be32(row) + be32(col);
}

}  // namespace test::art
