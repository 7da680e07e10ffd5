// The 80x25 cells of a piece of ANSI art, as the tools pass them between reader, packer and
// writer. A cell that the art never wrote is transparent: the screen's clear shows through.
#pragma once

#include <array>
#include <cstdint>

namespace screenpack {

inline constexpr int ART_COLS = 80;
inline constexpr int ART_ROWS = 25;
inline constexpr std::uint8_t DEFAULT_ATTR = 0x07;  // light grey on black

struct ArtCell {
    std::uint8_t ch = ' ';
    std::uint8_t attr = DEFAULT_ATTR;
    bool written = false;
    friend bool operator==(const ArtCell&, const ArtCell&) = default;
};

using ArtGrid = std::array<ArtCell, ART_COLS * ART_ROWS>;

inline ArtCell& cell_at(ArtGrid& grid, int col, int row) {
    return grid[row * ART_COLS + col];
}
inline const ArtCell& cell_at(const ArtGrid& grid, int col, int row) {
    return grid[row * ART_COLS + col];
}

// A blank on black without blink looks exactly like a cell of the cleared screen: at the end
// of a row neither the packer nor the writer needs to draw it.
inline bool is_blank(std::uint8_t ch) {
    return ch == ' ';
}
inline bool looks_cleared(const ArtCell& cell) {
    return !cell.written || (is_blank(cell.ch) && (cell.attr & 0xF0) == 0);
}

// The number of cells of `row` that must be drawn: up to its last cell that the cleared
// screen does not already show.
inline int drawn_length(const ArtGrid& grid, int row) {
    int length = ART_COLS;
    while (length > 0 && looks_cleared(cell_at(grid, length - 1, row))) {
        --length;
    }
    return length;
}

}  // namespace screenpack
