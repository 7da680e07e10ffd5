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

// A cell as the image draws it. One the art wrote is drawn exactly; one it left alone inside
// a row becomes a blank on black in the foreground that is current there, which changes no
// foreground code. Runs are cut by what is drawn, not by how the art got there, so that art
// read back from the screen packs to the same bytes.
struct Drawn {
    std::uint8_t ch;
    std::uint8_t attr;
    bool operator==(const Drawn&) const = default;
};

Drawn drawn_as(const ArtCell& cell, std::uint8_t current_attr) {
    if (!cell.written) {
        return Drawn{' ', static_cast<std::uint8_t>(current_attr & FG_BITS)};
    }
    return Drawn{cell.ch, cell.attr};
}

class Packer {
  public:
    explicit Packer(std::vector<std::uint8_t>& out) : out_(out) {}

    // Emits `count` cells of one kind.
    void cells(const Drawn& drawn, int count) {
        set_attribute(drawn.attr);
        while (count > 0) {
            const int run = std::min(count, MAX_RUN);
            emit_run(drawn.ch, run);
            count -= run;
        }
    }
    std::uint8_t attribute() const { return attr_; }
    void new_line() { out_.push_back(PACK_NEW_LINE); }
    void finish() { out_.push_back(0); }

  private:
    void set_attribute(std::uint8_t attr) {
        const std::uint8_t differs = attr_ ^ attr;
        if (differs & FG_BITS) {
            out_.push_back(attr & FG_BITS);
        }
        if (differs & BG_BITS) {
            out_.push_back(static_cast<std::uint8_t>(PACK_BACKGROUND + ((attr & BG_BITS) >> 4)));
        }
        if (differs & BLINK_BIT) {
            out_.push_back(PACK_BLINK);
        }
        attr_ = attr;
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
            const Drawn drawn = drawn_as(cell_at(grid, col, row), packer.attribute());
            int run = 1;
            while (col + run < length &&
                   drawn_as(cell_at(grid, col + run, row), drawn.attr) == drawn) {
                ++run;
            }
            packer.cells(drawn, run);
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
