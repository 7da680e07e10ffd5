#include "platform/vt/frame_writer.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <iterator>
#include <optional>
#include <string_view>

namespace pc::vt {
namespace {

constexpr std::uint8_t BIT_7 = 0x80;
// Unchanged cells rewritten at most, instead of moving the cursor over them.
constexpr int MAX_REWRITTEN_GAP = 8;
// What a scroll costs, counted in cells: it must save more than this.
constexpr int SCROLL_COST_CELLS = 12;

int cell_of(int col, int row) {
    return (row - 1) * PAGE_COLS + (col - 1);
}

bool is_blank_char(std::uint8_t ch) {
    return ch == 0 || ch == ' ';
}

// Cells that look the same: 0 and the space are both a blank.
bool same_look(const Cell& a, const Cell& b) {
    const std::uint8_t ca = a.ch == 0 ? ' ' : a.ch;
    const std::uint8_t cb = b.ch == 0 ? ' ' : b.ch;
    return ca == cb && a.attr == b.attr;
}

// Row `row` of `cells` holds exactly the cells of row `from` of `shown`, over `cols` columns.
bool same_row(std::span<const Cell, PAGE_CELLS> cells, int row,
              const std::array<Cell, PAGE_CELLS>& shown, int from, int cols) {
    return std::memcmp(&cells[cell_of(1, row)], &shown[cell_of(1, from)],
                       static_cast<std::size_t>(cols) * sizeof(Cell)) == 0;
}

int digits(unsigned n) {
    int count = 1;
    while (n >= 10) {
        n /= 10;
        ++count;
    }
    return count;
}

// A few bytes of cursor movement, built without allocating.
class Move {
  public:
    void add(std::string_view text) {
        std::memcpy(bytes_ + length_, text.data(), text.size());
        length_ += static_cast<int>(text.size());
    }
    void number(unsigned n) {
        length_ =
            static_cast<int>(std::to_chars(bytes_ + length_, std::end(bytes_), n).ptr - bytes_);
    }
    // ESC [ n <final>, with n left out when it is 1.
    static Move csi(unsigned n, char final_byte) {
        Move m;
        m.add("\x1b[");
        if (n != 1) {
            m.number(n);
        }
        m.add(std::string_view(&final_byte, 1));
        return m;
    }
    int length() const { return length_; }
    std::string_view view() const { return std::string_view(bytes_, length_); }

  private:
    char bytes_[24];
    int length_ = 0;
};

Move absolute_move(int col, int row) {
    Move m;
    m.add("\x1b[");
    if (row != 1 || col != 1) {
        m.number(static_cast<unsigned>(row));
        if (col != 1) {
            m.add(";");
            m.number(static_cast<unsigned>(col));
        }
    }
    m.add("H");
    return m;
}

// What relative moves the terminal's state allows.
struct MoveLimits {
    bool vertical = true;   // CUU and CUD (no scroll region set: no margin stops them)
    int scrolling_row = 0;  // where a line feed would scroll instead of moving down
};

// The shortest move along a row, from column `from_col` to `col`, appended to `m`.
void add_horizontal_move(Move& m, int from_col, int col) {
    if (col == from_col) {
        return;
    }
    if (col == 1) {
        m.add("\r");
    } else if (col > from_col) {
        m.add(Move::csi(static_cast<unsigned>(col - from_col), 'C').view());
    } else if (col == from_col - 1) {
        m.add("\b");
    } else {
        m.add(Move::csi(static_cast<unsigned>(from_col - col), 'D').view());
    }
}

// The shortest way from a known cursor position to (col, row).
Move shortest_move(int from_col, int from_row, int col, int row, const MoveLimits& limits) {
    Move best = absolute_move(col, row);
    const auto consider = [&](const Move& m) {
        if (m.length() < best.length()) {
            best = m;
        }
    };
    if (row == from_row) {
        Move along;
        add_horizontal_move(along, from_col, col);
        consider(along);
    } else if (row == from_row + 1 && from_row != limits.scrolling_row) {
        Move feed;  // a line feed keeps the column
        feed.add("\n");
        add_horizontal_move(feed, from_col, col);
        consider(feed);
    } else if (col == from_col && limits.vertical) {
        consider(row > from_row ? Move::csi(static_cast<unsigned>(row - from_row), 'B')
                                : Move::csi(static_cast<unsigned>(from_row - row), 'A'));
    }
    return best;
}

}  // namespace

FrameWriter::FrameWriter(const WriterOptions& options)
    : options_(options), glyphs_(options.charset), sgr_(options.colours) {
    resize(TerminalSize{});
}

void FrameWriter::resize(TerminalSize size) {
    size_.cols = std::max(size.cols, 1);
    size_.rows = std::max(size.rows, 1);
    layout_ = Layout{};
    layout_.cols = std::min(size_.cols, static_cast<int>(PAGE_COLS));
    if (size_.cols < PAGE_COLS || size_.rows < PAGE_ROWS) {
        layout_.notice_row = size_.rows > PAGE_ROWS ? PAGE_ROWS + 1 : size_.rows;
        layout_.rows = std::min(layout_.notice_row - 1, static_cast<int>(PAGE_ROWS));
    }
    repaint_all();
}

void FrameWriter::repaint_all() {
    repaint_ = true;
    cursor_visibility_ = Visibility::unknown;
    pen_ = Pen{};
}

void FrameWriter::encode(const Frame& frame, OutputBuffer& out) {
    if (frame.bright_backgrounds != bright_backgrounds_) {
        bright_backgrounds_ = frame.bright_backgrounds;
        forget_bit_7_cells();
    }
    if (*frame.palette != palette_) {
        palette_ = *frame.palette;
        sgr_.set_palette(palette_);
        repaint_all();
    }
    if (frame.code_page != &glyphs_.page()) {
        // The same codes are other characters now: every cell is sent again in the new page.
        glyphs_ = GlyphTable(options_.charset, *frame.code_page);
        repaint_all();
    }
    if (repaint_) {
        begin_repaint(out);
    } else if (frame.row_moves == nullptr ||
               (frame.row_moves->count == 0 && !frame.row_moves->overflowed)) {
        // No block move was made, but rows may still have moved (a page drawn over one that
        // overlaps it): the shift under which most changed rows are rows already shown.
        if (const std::optional<RowMove> move = shifted_rows(frame.cells)) {
            apply_row_move(*move, frame.cells, out);
        }
    } else if (!frame.row_moves->overflowed) {
        for (int i = 0; i < frame.row_moves->count; ++i) {
            apply_row_move(frame.row_moves->moves[i], frame.cells, out);
        }
    }
    const int first = first_row_for_pen(frame.cells);
    for (int i = 0; i < layout_.rows; ++i) {
        encode_row(frame.cells, (first - 1 + i) % layout_.rows + 1, out);
    }
    place_cursor(frame, out);
}

// Bit 7 now means the other thing: no cell that has it shows what the frame wants.
void FrameWriter::forget_bit_7_cells() {
    for (int i = 0; i < PAGE_CELLS; ++i) {
        if ((shown_[i].attr & BIT_7) != 0) {
            known_[i] = false;
        }
    }
}

std::optional<RowMove> FrameWriter::shifted_rows(std::span<const Cell, PAGE_CELLS> cells) const {
    constexpr int MIN_CHANGED_ROWS = 4;
    const int rows = layout_.rows;
    std::array<bool, PAGE_ROWS + 1> known{};
    std::array<bool, PAGE_ROWS + 1> changed{};
    int changed_rows = 0;
    for (int row = 1; row <= rows; ++row) {
        known[row] = row_known(row);
        changed[row] = !known[row] || !same_row(cells, row, shown_, row, layout_.cols);
        changed_rows += changed[row] ? 1 : 0;
    }
    if (changed_rows < MIN_CHANGED_ROWS) {
        return std::nullopt;
    }
    // Rows compared whole, by their hashes first: the shown one only when all of it is known.
    const auto hash = [&](const Cell* row_cells) {
        std::uint64_t h = 1469598103934665603ull;
        for (int col = 0; col < layout_.cols; ++col) {
            h = (h ^ (row_cells[col].ch | row_cells[col].attr << 8)) * 1099511628211ull;
        }
        return h;
    };
    std::array<std::uint64_t, PAGE_ROWS + 1> shown_hash{};
    std::array<std::uint64_t, PAGE_ROWS + 1> new_hash{};
    for (int row = 1; row <= rows; ++row) {
        new_hash[row] = hash(&cells[cell_of(1, row)]);
        shown_hash[row] = known[row] ? hash(&shown_[cell_of(1, row)]) : 0;
    }
    // Changed row `row` of the frame is what the terminal shows on row `source`.
    const auto moved_from = [&](int row, int source) {
        return source >= 1 && source <= rows && changed[row] && known[source] &&
               new_hash[row] == shown_hash[source] &&
               same_row(cells, row, shown_, source, layout_.cols);
    };
    int best_shift = 0;
    int best_matches = 0;
    for (int shift = -(rows - 1); shift <= rows - 1; ++shift) {
        int matches = 0;
        for (int row = 1; row <= rows; ++row) {
            matches += moved_from(row, row - shift) ? 1 : 0;
        }
        if (shift != 0 && matches > best_matches) {
            best_shift = shift;
            best_matches = matches;
        }
    }
    if (best_matches == 0) {
        return std::nullopt;
    }
    // The rows that matched and their sources span the move; apply_row_move decides if it pays.
    int first = rows;
    int last = 1;
    for (int row = 1; row <= rows; ++row) {
        const int source = row - best_shift;
        if (moved_from(row, source)) {
            first = std::min(first, source);
            last = std::max(last, source);
        }
    }
    return RowMove{static_cast<std::int16_t>(first), static_cast<std::int16_t>(last),
                   static_cast<std::int16_t>(first + best_shift)};
}

// Rows are sent from this one round to the row before it: the first row whose first change
// is in the pen's colour, so that the pen is switched as few times as may be.
int FrameWriter::first_row_for_pen(std::span<const Cell, PAGE_CELLS> cells) const {
    if (pen_.state != Pen::State::attr) {
        return 1;
    }
    for (int row = 1; row <= layout_.rows; ++row) {
        if (row_known(row) && same_row(cells, row, shown_, row, layout_.cols)) {
            continue;
        }
        for (int col = 1; col <= layout_.cols; ++col) {
            const int index = cell_of(col, row);
            if (!unchanged(cells, index)) {
                if (cells[index].attr == pen_.attr) {
                    return row;
                }
                break;
            }
        }
    }
    return 1;
}

void FrameWriter::begin_repaint(OutputBuffer& out) {
    repaint_ = false;
    pen_ = Pen{};
    sgr_.reset_pen(pen_, out);
    if (region_top_ != 0) {
        out.append("\x1b[r");
        region_top_ = 0;
        region_bottom_ = 0;
    }
    out.append("\x1b[2J");
    known_.fill(false);
    cursor_known_ = false;
    draw_notice(out);
}

void FrameWriter::draw_notice(OutputBuffer& out) {
    if (layout_.notice_row == 0) {
        return;
    }
    move_cursor(1, layout_.notice_row, out);
    sgr_.switch_pen(pen_, SMALL_TERMINAL_NOTICE_ATTR, bright_backgrounds_, out);
    const std::string_view notice(options_.small_terminal_notice);
    out.append(notice.substr(0, static_cast<std::size_t>(size_.cols)));
    cursor_known_ = false;
}

bool FrameWriter::unchanged(std::span<const Cell, PAGE_CELLS> cells, int index) const {
    return known_[index] && same_look(shown_[index], cells[index]);
}

bool FrameWriter::row_known(int row) const {
    const auto cols = static_cast<std::size_t>(std::clamp(layout_.cols, 0, PAGE_COLS));
    return std::memchr(&known_[cell_of(1, row)], false, cols) == nullptr;
}

int FrameWriter::mismatches_after_shift(std::span<const Cell, PAGE_CELLS> cells, int top,
                                        int bottom, int shift, int limit) const {
    int count = 0;
    for (int row = top; row <= bottom && count <= limit; ++row) {
        const int source = row - shift;
        if (source >= top && source <= bottom && row_known(source) &&
            same_row(cells, row, shown_, source, layout_.cols)) {
            continue;  // the whole row matches
        }
        for (int col = 1; col <= layout_.cols; ++col) {
            const int target = cell_of(col, row);
            if (source < top || source > bottom) {
                ++count;  // a row the scroll leaves blank
                continue;
            }
            const int from = cell_of(col, source);
            if (!known_[from] || !same_look(shown_[from], cells[target])) {
                ++count;
            }
        }
    }
    return count;
}

void FrameWriter::apply_row_move(const RowMove& move, std::span<const Cell, PAGE_CELLS> cells,
                                 OutputBuffer& out) {
    const int height = move.last_row - move.first_row + 1;
    const int shift = move.dest_row - move.first_row;  // negative: upwards
    const int top = std::min<int>(move.first_row, move.dest_row);
    const int bottom = std::max<int>(move.last_row, move.dest_row + height - 1);
    if (shift == 0 || height <= 0 || top < 1 || bottom > layout_.rows || bottom <= top) {
        return;
    }
    // Counting the cells left as they are stops once the scroll is known to pay.
    const int after = mismatches_after_shift(cells, top, bottom, shift, INT_MAX);
    const int before = mismatches_after_shift(cells, top, bottom, 0, after + SCROLL_COST_CELLS);
    if (after + SCROLL_COST_CELLS >= before) {
        return;
    }
    if (size_.cols > PAGE_COLS) {
        sgr_.reset_pen(pen_, out);  // lines scrolled in beyond the screen stay plain
    }
    // The region stays set for the next scroll of the same rows; setting it homes the cursor.
    if (region_top_ != top || region_bottom_ != bottom) {
        out.append("\x1b[");
        out.append_number(static_cast<unsigned>(top));
        out.push(';');
        out.append_number(static_cast<unsigned>(bottom));
        out.push('r');
        region_top_ = top;
        region_bottom_ = bottom;
        cursor_known_ = false;
    }
    const Move scroll =
        Move::csi(static_cast<unsigned>(shift < 0 ? -shift : shift), shift < 0 ? 'S' : 'T');
    out.append(scroll.view());

    // The terminal's rows moved the same way; rows scrolled in are blank in some colour.
    const int kept = bottom - top + 1 - (shift < 0 ? -shift : shift);
    const int first_kept = shift < 0 ? top : top + shift;
    const int first_vacated = shift < 0 ? top + kept : top;
    const auto rows_bytes = [](int rows, std::size_t cell_size) {
        return static_cast<std::size_t>(rows) * PAGE_COLS * cell_size;
    };
    std::memmove(&shown_[cell_of(1, first_kept)], &shown_[cell_of(1, first_kept - shift)],
                 rows_bytes(kept, sizeof(Cell)));
    std::memmove(&known_[cell_of(1, first_kept)], &known_[cell_of(1, first_kept - shift)],
                 rows_bytes(kept, sizeof(bool)));
    // A terminal that erases in the pen's colour (background_erase) fills them with blanks of
    // the pen's attribute, unless that blinks; otherwise nothing is known of them.
    const bool erased_in_pen = options_.background_erase && pen_.state == Pen::State::attr &&
                               !blinks(pen_.attr, bright_backgrounds_);
    const int vacated = bottom - top + 1 - kept;
    std::memset(&known_[cell_of(1, first_vacated)], erased_in_pen,
                rows_bytes(vacated, sizeof(bool)));
    if (erased_in_pen) {
        std::fill_n(&shown_[cell_of(1, first_vacated)], vacated * PAGE_COLS, Cell{' ', pen_.attr});
    }
}

void FrameWriter::encode_row(std::span<const Cell, PAGE_CELLS> cells, int row, OutputBuffer& out) {
    if (row_known(row) && same_row(cells, row, shown_, row, layout_.cols)) {
        return;  // nothing in it changed
    }
    int col = 1;
    while (col <= layout_.cols) {
        const int index = cell_of(col, row);
        if (unchanged(cells, index)) {
            ++col;
            continue;
        }
        const int erased_to = erase_run(cells, row, col, out);
        if (erased_to > 0) {
            col = erased_to + 1;
            continue;
        }
        approach_cell(cells, row, col, out);
        write_cell(cells[index], row, col, out);
        ++col;
    }
}

// Erases a run of changed blanks from (col, row) with ECH or EL when that is shorter than
// writing them; returns the last column erased, or 0 when it did not.
int FrameWriter::erase_run(std::span<const Cell, PAGE_CELLS> cells, int row, int col,
                           OutputBuffer& out) {
    const Cell first = cells[cell_of(col, row)];
    if (!options_.background_erase || !is_blank_char(first.ch) ||
        blinks(first.attr, bright_backgrounds_)) {
        return 0;
    }
    const auto same_blank = [&](int c) {
        const Cell cell = cells[cell_of(c, row)];
        return is_blank_char(cell.ch) && cell.attr == first.attr;
    };
    int last_changed = col;
    int end = col;  // the run's last blank
    for (int c = col + 1; c <= layout_.cols && same_blank(c); ++c) {
        end = c;
        if (!unchanged(cells, cell_of(c, row))) {
            last_changed = c;
        }
    }
    const int count = last_changed - col + 1;
    // A run of blanks to the end of the terminal's line goes with ESC [ K, the next change
    // being on another line; any other with ESC [ n X and a cursor move after it.
    const bool to_line_end = end == layout_.cols && layout_.cols == size_.cols;
    if (!to_line_end && !options_.erase_chars) {
        return 0;
    }
    if (to_line_end ? count <= 3 : count <= 3 + digits(static_cast<unsigned>(count)) + 4) {
        return 0;
    }
    int from = col;
    if (to_line_end) {
        // ESC [ K may as well begin at an unchanged blank before the run, where the cursor is
        // or is sooner reached.
        int leftmost = col;
        while (leftmost > 1 && same_blank(leftmost - 1) &&
               unchanged(cells, cell_of(leftmost - 1, row))) {
            --leftmost;
        }
        const auto reach = [&](int c) {
            if (cursor_known_ && cursor_row_ == row && cursor_col_ == c) {
                return 0;
            }
            return cursor_known_ ? shortest_move(cursor_col_, cursor_row_, c, row,
                                                 MoveLimits{vertical_moves(), scrolling_row()})
                                       .length()
                                 : absolute_move(c, row).length();
        };
        for (const int c : {leftmost, cursor_known_ && cursor_row_ == row ? cursor_col_ : col}) {
            if (c >= leftmost && c <= col && reach(c) < reach(from)) {
                from = c;
            }
        }
    }
    if (from == col) {
        approach_cell(cells, row, col, out);
    } else {
        move_cursor(from, row, out);
    }
    sgr_.switch_pen(pen_, first.attr, bright_backgrounds_, out);
    if (to_line_end) {
        out.append("\x1b[K");
        last_changed = end;
    } else {
        out.append(Move::csi(static_cast<unsigned>(count), 'X').view());
    }
    for (int c = from; c <= last_changed; ++c) {
        shown_[cell_of(c, row)] = first;
        known_[cell_of(c, row)] = true;
    }
    return last_changed;
}

// Puts the cursor at (col, row): by rewriting the few unchanged cells before it when they are
// in the pen's colour and that is shorter, else by the shortest cursor move.
void FrameWriter::approach_cell(std::span<const Cell, PAGE_CELLS> cells, int row, int col,
                                OutputBuffer& out) {
    if (cursor_known_ && cursor_row_ == row && cursor_col_ == col) {
        return;
    }
    if (cursor_known_ && cursor_row_ == row && cursor_col_ < col &&
        col - cursor_col_ <= MAX_REWRITTEN_GAP && pen_.state == Pen::State::attr) {
        int cost = 0;
        bool possible = true;
        for (int c = cursor_col_; c < col && possible; ++c) {
            const int index = cell_of(c, row);
            possible = unchanged(cells, index) && cells[index].attr == pen_.attr;
            cost += static_cast<int>(glyphs_.glyph(cells[index].ch).size());
        }
        if (possible && cost <= shortest_move(cursor_col_, cursor_row_, col, row,
                                              MoveLimits{vertical_moves(), scrolling_row()})
                                    .length()) {
            for (int c = cursor_col_; c < col; ++c) {
                out.append(glyphs_.glyph(cells[cell_of(c, row)].ch));
            }
            cursor_col_ = col;
            return;
        }
    }
    move_cursor(col, row, out);
}

void FrameWriter::write_cell(const Cell& cell, int row, int col, OutputBuffer& out) {
    sgr_.switch_pen(pen_, cell.attr, bright_backgrounds_, out);
    out.append(glyphs_.glyph(cell.ch));
    const int index = cell_of(col, row);
    shown_[index] = cell;
    known_[index] = true;
    // At the terminal's last column the cursor stays put or waits to wrap: re-position.
    if (col >= size_.cols) {
        cursor_known_ = false;
    } else {
        cursor_col_ = col + 1;
    }
}

void FrameWriter::move_cursor(int col, int row, OutputBuffer& out) {
    if (cursor_known_ && cursor_col_ == col && cursor_row_ == row) {
        return;
    }
    const Move m = cursor_known_ ? shortest_move(cursor_col_, cursor_row_, col, row,
                                                 MoveLimits{vertical_moves(), scrolling_row()})
                                 : absolute_move(col, row);
    out.append(m.view());
    cursor_known_ = true;
    cursor_col_ = col;
    cursor_row_ = row;
}

void FrameWriter::place_cursor(const Frame& frame, OutputBuffer& out) {
    const bool visible = frame.cursor_visible && frame.cursor_col >= 1 &&
                         frame.cursor_col <= layout_.cols && frame.cursor_row >= 1 &&
                         frame.cursor_row <= layout_.rows;
    if (!visible) {
        if (cursor_visibility_ != Visibility::hidden) {
            out.append("\x1b[?25l");
            cursor_visibility_ = Visibility::hidden;
        }
        if (pc_cursor_shape_) {
            out.append(options_.cursor_style_reset);  // the shape only while it is seen
            pc_cursor_shape_ = false;
        }
        return;
    }
    move_cursor(frame.cursor_col, frame.cursor_row, out);
    if (cursor_visibility_ != Visibility::shown) {
        out.append("\x1b[?25h");
        cursor_visibility_ = Visibility::shown;
    }
}

void FrameWriter::shape_cursor_for_input(OutputBuffer& out) {
    if (options_.cursor_style && cursor_visibility_ == Visibility::shown && !pc_cursor_shape_) {
        out.append("\x1b[3 q");  // blinking underline, as the PC's
        pc_cursor_shape_ = true;
    }
}

}  // namespace pc::vt
