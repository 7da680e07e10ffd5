// The cells of a piece of ANSI art of any height, 80 columns wide, as the reader draws them;
// the screen shows a 25-row window of it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "screenpack/art_grid.h"

namespace screenpack {

class ArtCanvas {
  public:
    // Rows past this are refused: no screen shows them, and they would only cost memory.
    static constexpr int MAX_ROWS = 10000;

    // `col` is 0-79, `row` 0 to MAX_ROWS - 1.
    void put(int col, int row, const ArtCell& cell) {
        const std::size_t rows = cells_.size() / ART_COLS;
        if (static_cast<std::size_t>(row) >= rows) {
            cells_.resize(static_cast<std::size_t>(row + 1) * ART_COLS);
        }
        cells_[static_cast<std::size_t>(row) * ART_COLS + col] = Stamped{cell, generation_};
        height_ = std::max(height_, row + 1);
    }
    // Forgets every cell at once: the cells stay allocated, marked as of an older clear, so
    // that art which clears and draws far down again and again costs no more than once.
    void clear() {
        ++generation_;
        height_ = 0;
    }
    // Rows up to the last one drawn in.
    int height() const { return height_; }

    // The 25 rows from `first_row` (0-based) on; rows past the art are left unwritten.
    ArtGrid window(int first_row) const {
        ArtGrid grid;
        for (int row = 0; row < ART_ROWS && first_row + row < height_; ++row) {
            for (int col = 0; col < ART_COLS; ++col) {
                const Stamped& stamped =
                    cells_[static_cast<std::size_t>(first_row + row) * ART_COLS + col];
                if (stamped.generation == generation_) {
                    cell_at(grid, col, row) = stamped.cell;
                }
            }
        }
        return grid;
    }

  private:
    struct Stamped {
        ArtCell cell;
        std::uint32_t generation = 0;
    };
    std::vector<Stamped> cells_;
    std::uint32_t generation_ = 1;  // a cell never drawn is of generation 0
    int height_ = 0;
};

}  // namespace screenpack
