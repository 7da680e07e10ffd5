#include "side_by_side/lower_bound.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <vector>

namespace bench {
namespace {

int digits(int n) {
    int count = 1;
    while (n >= 10) {
        n /= 10;
        ++count;
    }
    return count;
}

// ESC [ n <final>, n left out when it is 1.
int csi_length(int n) {
    return 3 + (n == 1 ? 0 : digits(n));
}

// ESC [ row ; col H, with the defaults left out.
int cup_length(int col, int row) {
    if (col == 1 && row == 1) {
        return 3;
    }
    return 3 + digits(row) + (col == 1 ? 0 : 1 + digits(col));
}

int utf8_length(char32_t ch) {
    return ch < 0x80 ? 1 : ch < 0x800 ? 2 : ch < 0x10000 ? 3 : 4;
}

struct Cursor {
    bool free = true;  // anywhere that suits
    int col = 1;
    int row = 1;
};

// The cheapest cursor move from `from` to (col, row).
int move_cost(const Cursor& from, int col, int row) {
    if (from.free || (from.col == col && from.row == row)) {
        return 0;
    }
    const int dr = row - from.row;
    const int vertical = dr > 0 ? std::min(dr, csi_length(dr)) : dr < 0 ? csi_length(-dr) : 0;
    int horizontal = 0;
    if (col != from.col) {
        horizontal = csi_length(std::abs(col - from.col));
        if (col == 1) {
            horizontal = 1;  // CR
        } else if (col < from.col) {
            horizontal = std::min(horizontal, from.col - col);  // BS each
        }
    }
    return std::min(cup_length(col, row), vertical + horizontal);
}

int colour_length(const test::e2e::Colour& c, bool foreground) {
    switch (c.kind) {
        case test::e2e::Colour::Kind::default_colour:
            return 2;
        case test::e2e::Colour::Kind::indexed:
            if (c.index < 8) {
                return 2;
            }
            if (c.index < 16) {
                return foreground ? 2 : 3;
            }
            return 5 + digits(c.index);
        case test::e2e::Colour::Kind::rgb:
            break;
    }
    return 7 + digits(c.red) + digits(c.green) + digits(c.blue);
}

bool is_default(const test::e2e::Colour& c) {
    return c.kind == test::e2e::Colour::Kind::default_colour;
}

// The shortest SGR from `from` to `to`: the changed parameters, or a reset and the
// parameters that are not the default.
int sgr_length(const Look& from, const Look& to) {
    int changed = 0;
    int changed_bytes = 0;
    int set = 0;
    int set_bytes = 0;
    const auto parameter = [&](bool differs, bool non_default, int length) {
        if (differs) {
            ++changed;
            changed_bytes += length;
        }
        if (non_default) {
            ++set;
            set_bytes += length;
        }
    };
    parameter(!same_colour(from.fg, to.fg), !is_default(to.fg), colour_length(to.fg, true));
    parameter(!same_colour(from.bg, to.bg), !is_default(to.bg), colour_length(to.bg, false));
    parameter(from.blink != to.blink, to.blink, to.blink ? 1 : 2);
    parameter(from.bold != to.bold, to.bold, to.bold ? 1 : 2);
    parameter(from.reverse != to.reverse, to.reverse, to.reverse ? 1 : 2);
    if (changed == 0) {
        return 0;
    }
    const int incremental = 3 + changed_bytes + (changed - 1);
    const int reset = set == 0 ? 3 : 3 + 1 + set_bytes + set;
    return std::min(incremental, reset);
}

struct Pen {
    bool free = true;  // whatever the first cell needs
    Look look;
};

bool pen_draws(const Pen& pen, const Look& cell) {
    if (pen.free) {
        return true;
    }
    if (cell.blank()) {
        return same_colour(pen.look.seen_bg(), cell.seen_bg());
    }
    return same_colour(pen.look.fg, cell.fg) && same_colour(pen.look.bg, cell.bg) &&
           pen.look.blink == cell.blink && pen.look.bold == cell.bold &&
           pen.look.reverse == cell.reverse;
}

// Makes the pen draw `cell`; returns the SGR bytes. A blank needs only its background.
int take_pen(Pen& pen, const Look& cell) {
    if (pen.free) {
        pen.free = false;
        pen.look = cell;
        if (cell.blank()) {
            pen.look.reverse = false;
            pen.look.bg = cell.seen_bg();
        }
        return 0;
    }
    if (pen_draws(pen, cell)) {
        return 0;
    }
    Look target = cell;
    if (cell.blank()) {
        target = pen.look;
        target.reverse = false;
        target.bg = cell.seen_bg();
    }
    const int bytes = sgr_length(pen.look, target);
    pen.look = target;
    return bytes;
}

// The bytes that change `shown` into `after` cell by cell, in row order from `first_row` round
// to the row before it, from the given cursor and pen.
LowerBound cell_changes(const Grid& shown, const Grid& after, int first_row, Cursor cursor, Pen pen,
                        bool cursor_was_visible) {
    LowerBound bound;
    for (int i = 0; i < after.rows; ++i) {
        const int row = (first_row - 1 + i) % after.rows + 1;
        int col = 1;
        while (col <= after.cols) {
            const Look& want = after.at(col, row);
            if (same_look(shown.at(col, row), want)) {
                ++col;
                continue;
            }
            int approach = move_cost(cursor, col, row);
            if (!cursor.free && cursor.row == row && cursor.col < col && !pen.free) {
                int rewrite = 0;
                for (int c = cursor.col; c < col && rewrite <= approach; ++c) {
                    const Look& gap = after.at(c, row);
                    rewrite += pen_draws(pen, gap) ? utf8_length(gap.ch) : approach + 1;
                }
                approach = std::min(approach, rewrite);
            }
            bound.movement += static_cast<std::size_t>(approach);
            bound.colours += static_cast<std::size_t>(take_pen(pen, want));
            if (!want.blank()) {
                bound.characters += static_cast<std::size_t>(utf8_length(want.ch));
                cursor = Cursor{false, std::min(col + 1, after.cols), row};
                ++col;
                continue;
            }
            // A run of blanks in one background: spaces, ECH, or EL when it reaches the end.
            int last_changed = col;
            int end = col;
            for (int c = col + 1; c <= after.cols; ++c) {
                const Look& next = after.at(c, row);
                if (!next.blank() || !same_colour(next.seen_bg(), want.seen_bg())) {
                    break;
                }
                end = c;
                if (!same_look(shown.at(c, row), next)) {
                    last_changed = c;
                }
            }
            const int count = last_changed - col + 1;
            int erase = csi_length(count);
            if (end == after.cols) {
                erase = std::min(erase, 3);
            }
            if (count <= erase) {
                bound.characters += static_cast<std::size_t>(count);
                cursor = Cursor{false, std::min(col + count, after.cols), row};
            } else {
                bound.characters += static_cast<std::size_t>(erase);
                cursor = Cursor{false, col, row};
            }
            col = last_changed + 1;
        }
    }
    if (after.cursor_visible) {
        bound.movement +=
            static_cast<std::size_t>(move_cost(cursor, after.cursor_col, after.cursor_row));
        cursor = Cursor{false, after.cursor_col, after.cursor_row};
    }
    if (after.cursor_visible != cursor_was_visible) {
        bound.movement += 6;  // ESC [ ? 25 h / l
    }
    bound.after.pen_free = pen.free;
    bound.after.pen = pen.look;
    bound.after.cursor_free = cursor.free;
    bound.after.cursor_col = cursor.col;
    bound.after.cursor_row = cursor.row;
    return bound;
}

// The cheapest of beginning at each row.
LowerBound best_order(const Grid& shown, const Grid& after, Cursor cursor, Pen pen,
                      bool cursor_was_visible) {
    LowerBound best;
    for (int first = 1; first <= after.rows; ++first) {
        LowerBound candidate = cell_changes(shown, after, first, cursor, pen, cursor_was_visible);
        if (first == 1 || candidate.total() < best.total()) {
            best = candidate;
        }
    }
    return best;
}

// Rows top..bottom moved by `shift` (up when negative), as SU/SD in that scroll region does.
struct Scroll {
    int top = 1;
    int bottom = 1;
    int shift = 0;
};

int cells_differing(const Grid& a, int row_a, const Grid& b, int row_b) {
    int count = 0;
    for (int col = 1; col <= a.cols; ++col) {
        if (!same_look(a.at(col, row_a), b.at(col, row_b))) {
            ++count;
        }
    }
    return count;
}

int non_blank_cells(const Grid& grid, int row) {
    int count = 0;
    for (int col = 1; col <= grid.cols; ++col) {
        count += grid.at(col, row).blank() ? 0 : 1;
    }
    return count;
}

// The scrolls that leave the fewest cells to change, best first.
std::vector<Scroll> likely_scrolls(const Grid& before, const Grid& after, std::size_t how_many) {
    const int rows = after.rows;
    std::vector<std::vector<int>> differing(rows + 1, std::vector<int>(rows + 1, 0));
    std::vector<int> filled(rows + 1, 0);
    for (int r = 1; r <= rows; ++r) {
        filled[r] = non_blank_cells(after, r);
        for (int s = 1; s <= rows; ++s) {
            differing[r][s] = cells_differing(after, r, before, s);
        }
    }
    std::vector<std::pair<int, Scroll>> ranked;
    for (int shift = -(rows - 1); shift <= rows - 1; ++shift) {
        if (shift == 0) {
            continue;
        }
        for (int top = 1; top <= rows; ++top) {
            for (int bottom = top + std::abs(shift); bottom <= rows; ++bottom) {
                int left = 0;
                for (int r = 1; r <= rows; ++r) {
                    const int source = r - shift;
                    if (r < top || r > bottom) {
                        left += differing[r][r];
                    } else if (source >= top && source <= bottom) {
                        left += differing[r][source];
                    } else {
                        left += filled[r];
                    }
                }
                ranked.push_back({left, Scroll{top, bottom, shift}});
            }
        }
    }
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        return std::tie(a.first, a.second.top, a.second.bottom) <
               std::tie(b.first, b.second.top, b.second.bottom);
    });
    std::vector<Scroll> best;
    for (std::size_t i = 0; i < ranked.size() && i < how_many; ++i) {
        best.push_back(ranked[i].second);
    }
    return best;
}

// The background most of the blanks scrolled in should have.
test::e2e::Colour vacated_background(const Grid& after, const Scroll& scroll) {
    std::vector<std::pair<test::e2e::Colour, int>> counts;
    const int height = std::abs(scroll.shift);
    const int first = scroll.shift < 0 ? scroll.bottom - height + 1 : scroll.top;
    for (int r = first; r < first + height; ++r) {
        for (int col = 1; col <= after.cols; ++col) {
            const Look& cell = after.at(col, r);
            if (!cell.blank()) {
                continue;
            }
            auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& entry) {
                return same_colour(entry.first, cell.seen_bg());
            });
            if (it == counts.end()) {
                counts.push_back({cell.seen_bg(), 1});
            } else {
                ++it->second;
            }
        }
    }
    if (counts.empty()) {
        return test::e2e::Colour{};
    }
    return std::max_element(counts.begin(), counts.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

Grid apply_scroll(const Grid& before, const Scroll& scroll, const test::e2e::Colour& vacated_bg) {
    Grid moved = before;
    Look blank;
    blank.bg = vacated_bg;
    for (int r = scroll.top; r <= scroll.bottom; ++r) {
        const int source = r - scroll.shift;
        const bool inside = source >= scroll.top && source <= scroll.bottom;
        for (int col = 1; col <= before.cols; ++col) {
            moved.at(col, r) = inside ? before.at(col, source) : blank;
        }
    }
    return moved;
}

Pen pen_of(const WriterState& state) {
    return Pen{state.pen_free, state.pen};
}

Cursor cursor_of(const WriterState& state) {
    return Cursor{state.cursor_free, state.cursor_col, state.cursor_row};
}

// The scroll, with the pen as it is or first switched to the background that suits the rows
// scrolled in, and the cheapest way on from there.
LowerBound with_scroll(const Grid& before, const Grid& after, const Scroll& scroll,
                       const WriterState& start) {
    const bool full_screen = scroll.top == 1 && scroll.bottom == after.rows;
    const ScrollRegion wanted =
        full_screen ? ScrollRegion{} : ScrollRegion{scroll.top, scroll.bottom};
    const bool set_region = wanted != start.region;
    const int region_bytes = !set_region   ? 0
                             : full_screen ? 3
                                           : 4 + digits(scroll.top) + digits(scroll.bottom);
    // Setting a region homes the cursor; SU and SD leave it where it is.
    const Cursor cursor = set_region ? Cursor{false, 1, 1} : cursor_of(start);
    const test::e2e::Colour suits = vacated_background(after, scroll);

    LowerBound best;
    bool first = true;
    for (const bool switch_first : {false, true}) {
        Pen pen = pen_of(start);
        int switch_bytes = 0;
        if (switch_first) {
            if (pen.free || same_colour(pen.look.seen_bg(), suits)) {
                continue;
            }
            Look target = pen.look;
            target.reverse = false;
            target.bg = suits;
            switch_bytes = sgr_length(pen.look, target);
            pen.look = target;
        }
        const test::e2e::Colour erased = pen.free ? suits : pen.look.seen_bg();
        LowerBound candidate = best_order(apply_scroll(before, scroll, erased), after, cursor, pen,
                                          before.cursor_visible);
        candidate.colours += static_cast<std::size_t>(switch_bytes);
        candidate.scroll =
            static_cast<std::size_t>(region_bytes + csi_length(std::abs(scroll.shift)));
        candidate.scrolled = true;
        candidate.after.region = wanted;
        if (first || candidate.total() < best.total()) {
            best = candidate;
            first = false;
        }
    }
    return best;
}

}  // namespace

LowerBound lower_bound(const Grid& before, const Grid& after, const WriterState& start) {
    LowerBound best =
        best_order(before, after, cursor_of(start), pen_of(start), before.cursor_visible);
    best.after.region = start.region;
    if (best.total() == 0) {
        best.after = start;
        return best;
    }
    for (const Scroll& scroll : likely_scrolls(before, after, 4)) {
        const LowerBound candidate = with_scroll(before, after, scroll, start);
        if (candidate.total() < best.total()) {
            best = candidate;
        }
    }
    return best;
}

}  // namespace bench
