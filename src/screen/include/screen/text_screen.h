// The 80x25 colour text screen: the cell grid, its linear addressing, the attribute byte, and
// the whole-screen backup through the second text page.
#pragma once

#include <cstdint>

namespace qordox {

inline constexpr std::int16_t CELL_COLS = 80;
inline constexpr std::int16_t CELL_ROWS = 25;

// A pointer into the colour text segment, counted in cells from its start.
struct VideoAddress {
    std::int32_t cell;
};

// The first cell of the visible page: window output and recolouring write through it.
inline constexpr VideoAddress cell_grid{0};
// The same address, handed to the packed-screen expander as its target.
inline constexpr VideoAddress screen_target{0};
// The second text page (4096 bytes on): storage for the whole-screen backup, never shown.
inline constexpr VideoAddress backup_page{2048};

// Linear cell index of screen (col, row), 1-based, in 16-bit signed arithmetic with no range
// check: column 0 is the last cell of the row above, column 81 the first of the row below.
// Kept on purpose: the accessors of video memory keep every write inside it in any case.
constexpr std::int16_t cell_index(std::int16_t col, std::int16_t row) {
    return static_cast<std::int16_t>(row * CELL_COLS + col - (CELL_COLS + 1));
}

// fg | bg << 4 on 16-bit values; a cell stores only the low byte, so a background of 8..15
// or a foreground of 128 sets the blink bit.
constexpr std::int16_t make_attr(std::int16_t fg, std::int16_t bg) {
    return static_cast<std::int16_t>(fg | (bg << 4));
}

// Cell `index` of the visible page (outside the segment: dropped / a blank).
void grid_put(std::int32_t index, std::uint8_t ch, std::uint8_t attr);
void grid_put_attr(std::int32_t index, std::uint8_t attr);
std::uint8_t grid_char(std::int32_t index);
std::uint8_t grid_attr(std::int32_t index);

// Sets the attribute of `count` cells from (col, row) along the linear grid; count <= 0 does
// nothing.
void recolor_cells(std::int16_t col, std::int16_t row, std::int16_t fg, std::int16_t bg,
                   std::int16_t count);

// Copy the 4000 bytes of the visible page to the backup page, and back.
void backup_screen();
void restore_screen();

}  // namespace qordox
