#include "screenpack/screen_packer.h"

#include "data/packed_screen.h"

namespace screenpack {
namespace {

using qordox::PACK_BACKGROUND;
using qordox::PACK_BLANKS;
using qordox::PACK_BLINK;
using qordox::PACK_FIRST_CHAR;
using qordox::PACK_NEW_LINE;
using qordox::PACK_RUN;

constexpr int MAX_RUN = 256;
constexpr std::uint8_t FG_BITS = 0x0F;
constexpr std::uint8_t BG_BITS = 0x70;
constexpr std::uint8_t BLINK_BIT = 0x80;

// What a cell needs of the attribute. A cell the art wrote is drawn exactly; one it left
// alone only has to look like the cleared screen: a blank on black without blink, in any
// foreground.
struct Need {
    std::uint8_t ch;
    std::uint8_t attr;
    std::uint8_t mask;
    bool operator==(const Need&) const = default;
};

Need need_of(const ArtCell& cell) {
    if (!cell.written) {
        return Need{' ', 0, BG_BITS | BLINK_BIT};
    }
    return Need{cell.ch, cell.attr, 0xFF};
}

class Packer {
  public:
    explicit Packer(std::vector<std::uint8_t>& out) : out_(out) {}

    // Emits `count` cells of one need.
    void cells(const Need& need, int count) {
        set_attribute(need);
        while (count > 0) {
            const int run = std::min(count, MAX_RUN);
            emit_run(need.ch, run);
            count -= run;
        }
    }
    void new_line() { out_.push_back(PACK_NEW_LINE); }
    void finish() { out_.push_back(0); }

  private:
    void set_attribute(const Need& need) {
        const std::uint8_t differs = (attr_ ^ need.attr) & need.mask;
        if (differs & FG_BITS) {
            out_.push_back(need.attr & FG_BITS);
        }
        if (differs & BG_BITS) {
            out_.push_back(
                static_cast<std::uint8_t>(PACK_BACKGROUND + ((need.attr & BG_BITS) >> 4)));
        }
        if (differs & BLINK_BIT) {
            out_.push_back(PACK_BLINK);
        }
        attr_ = static_cast<std::uint8_t>((attr_ & ~need.mask) | need.attr);
    }

    // The shortest code for `run` (1..256) copies of `ch`.
    void emit_run(std::uint8_t ch, int run) {
        const auto n = static_cast<std::uint8_t>(run - 1);
        if (is_blank(ch) && run >= 2) {
            out_.insert(out_.end(), {PACK_BLANKS, n});
        } else if (ch < PACK_FIRST_CHAR || run > 3) {
            out_.insert(out_.end(), {PACK_RUN, n, ch});
        } else {
            out_.insert(out_.end(), static_cast<std::size_t>(run), ch);
        }
    }

    std::vector<std::uint8_t>& out_;
    std::uint8_t attr_ = 0;
};

}  // namespace

std::vector<std::uint8_t> pack_screen(const ArtGrid& grid, PackFigures* figures) {
    std::vector<std::uint8_t> out;
    Packer packer(out);
    PackFigures counted;
    for (int row = 0; row < ART_ROWS; ++row) {
        const int length = drawn_length(grid, row);
        for (int col = 0; col < length;) {
            const Need need = need_of(cell_at(grid, col, row));
            int run = 1;
            while (col + run < length && need_of(cell_at(grid, col + run, row)) == need) {
                ++run;
            }
            packer.cells(need, run);
            col += run;
        }
        packer.new_line();
        if (length > 0) {
            counted.cells += static_cast<std::size_t>(length);
            counted.first_row = counted.first_row == 0 ? row + 1 : counted.first_row;
            counted.last_row = row + 1;
        }
    }
    packer.finish();
    if (figures != nullptr) {
        *figures = counted;
    }
    return out;
}

}  // namespace screenpack
