// The cells of a piece of ANSI art of any height, 80 columns wide, as the reader draws them;
// the screen shows a 25-row window of it.
#pragma once

#include <vector>

#include "screenpack/art_grid.h"

namespace screenpack {

class ArtCanvas {
  public:
    // Rows past this are refused: no screen shows them, and they would only cost memory.
    static constexpr int MAX_ROWS = 10000;

    // `col` is 0-79, `row` 0 to MAX_ROWS - 1.
    void put(int col, int row, const ArtCell& cell) {
        if (row >= height_) {
            cells_.resize(static_cast<std::size_t>(row + 1) * ART_COLS);
            height_ = row + 1;
        }
        cells_[static_cast<std::size_t>(row) * ART_COLS + col] = cell;
    }
    void clear() {
        cells_.clear();
        height_ = 0;
    }
    // Rows up to the last one drawn in.
    int height() const { return height_; }

    // The 25 rows from `first_row` (0-based) on; rows past the art are left unwritten.
    ArtGrid window(int first_row) const {
        ArtGrid grid;
        for (int row = 0; row < ART_ROWS && first_row + row < height_; ++row) {
            const auto from = cells_.begin() + static_cast<long>(first_row + row) * ART_COLS;
            std::copy(from, from + ART_COLS, grid.begin() + row * ART_COLS);
        }
        return grid;
    }

  private:
    std::vector<ArtCell> cells_;
    int height_ = 0;
};

}  // namespace screenpack
