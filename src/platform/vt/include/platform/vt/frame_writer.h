// The terminal's picture of the PC screen: presents the visible page and the hardware cursor,
// sending only what differs from what the terminal already shows. Pure: it appends bytes to a
// buffer (one frame, for one write()) and does no I/O, so it can be replayed and measured.
//
// - A full-width block move becomes a scroll of the terminal (a scroll region with SU or SD)
//   when that leaves fewer cells to send; the rest goes by difference. Without a block move,
//   rows that the frame shows shifted from where the terminal has them are scrolled too.
// - Cursor moves only where needed (the shortest of CUP, CUF/CUB, CUU/CUD, CR, or rewriting a
//   few unchanged cells), SGR only on change, runs of blanks erased with ECH or EL where the
//   terminal erases in the pen's colour.
// - Attribute bit 7 is blink (SGR 5) or, where the frame has bright backgrounds on, the light
//   half of the 16 background colours; flipping the switch redraws the cells that have it.
// - Colours are the frame's palette; another palette repaints the screen.
// - Glyphs are the frame's code page's (a table built once per page); another page repaints.
// - Autowrap is expected off (the host turns it off), so writing the last column never scrolls.
// - A terminal larger than 80x25 shows the screen at its top left; a smaller one shows what
//   fits and the options' small_terminal_notice on the row below it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "platform/console.h"
#include "platform/frame.h"
#include "platform/small_terminal_notice.h"
#include "platform/video_memory.h"
#include "platform/vt/glyphs.h"
#include "platform/vt/output_buffer.h"
#include "platform/vt/sgr.h"

namespace pc::vt {

struct TerminalSize {
    int cols = PAGE_COLS;
    int rows = PAGE_ROWS;
};

struct WriterOptions {
    ColourMode colours = ColourMode::ansi16;
    Charset charset = Charset::utf8;
    // DECSCUSR gives a visible cursor the PC's underline shape while the program waits for a
    // key (shape_cursor_for_input), and `cursor_style_reset` gives the user's shape back once
    // the cursor is hidden again. Off: the shape is never touched.
    bool cursor_style = true;
    std::string cursor_style_reset;
    bool erase_chars = true;  // the terminal has ECH
    // Erased and scrolled-in cells take the pen's background (terminfo's bce). Without it they
    // take the terminal's default background, which no PC colour is: blanks are then written
    // as spaces, and rows a scroll brings in are sent afresh.
    bool background_erase = true;
    std::string small_terminal_notice = pc::small_terminal_notice("qordox");
};

class FrameWriter {
  public:
    // No frame is longer (every cell with a cursor move and a full colour switch).
    static constexpr std::size_t MAX_FRAME_BYTES = 256 * 1024;

    explicit FrameWriter(const WriterOptions& options);

    // The terminal's new size; the next frame repaints it whole.
    void resize(TerminalSize size);
    // Forgets what the terminal shows (after it was used by others): the next frame repaints.
    void repaint_all();
    bool repaint_pending() const { return repaint_; }
    TerminalSize size() const { return size_; }
    // The cursor has the PC's shape now (it is to be given back on leaving).
    bool pc_cursor_shape() const { return pc_cursor_shape_; }
    // From now on the shape may be changed: `reset` gives the user's back exactly (the shape
    // the terminal told).
    void enable_cursor_style(std::string reset) {
        options_.cursor_style = true;
        options_.cursor_style_reset = std::move(reset);
    }
    // The program waits for a key with the cursor shown (the search field): appends what gives
    // it the PC's underline shape, where cursor_style is on and it has not that shape yet. A
    // frame alone never changes the shape, so the last one, which leaves the cursor shown
    // below the farewell, keeps the user's.
    void shape_cursor_for_input(OutputBuffer& out);
    // The terminal has the user's shape again (given back while the program was stopped).
    void cursor_shape_given_back() { pc_cursor_shape_ = false; }

    // Appends the bytes that make the terminal show `frame`.
    void encode(const Frame& frame, OutputBuffer& out);

  private:
    struct Layout {
        int cols = PAGE_COLS;  // screen columns shown
        int rows = PAGE_ROWS;  // screen rows shown
        int notice_row = 0;    // terminal row of the notice; 0 for none
    };
    enum class Visibility : std::uint8_t { unknown, shown, hidden };

    // A block of rows that the frame shows moved up or down from where the terminal has them.
    std::optional<RowMove> shifted_rows(std::span<const Cell, PAGE_CELLS> cells) const;
    int first_row_for_pen(std::span<const Cell, PAGE_CELLS> cells) const;
    void begin_repaint(OutputBuffer& out);
    void forget_bit_7_cells();
    void draw_notice(OutputBuffer& out);
    void apply_row_move(const RowMove& move, std::span<const Cell, PAGE_CELLS> cells,
                        OutputBuffer& out);
    // Cells of rows top..bottom that would differ after the shift; once the count passes
    // `limit`, a count above it.
    int mismatches_after_shift(std::span<const Cell, PAGE_CELLS> cells, int top, int bottom,
                               int shift, int limit) const;
    void encode_row(std::span<const Cell, PAGE_CELLS> cells, int row, OutputBuffer& out);
    int erase_run(std::span<const Cell, PAGE_CELLS> cells, int row, int col, OutputBuffer& out);
    void approach_cell(std::span<const Cell, PAGE_CELLS> cells, int row, int col,
                       OutputBuffer& out);
    void write_cell(const Cell& cell, int row, int col, OutputBuffer& out);
    void move_cursor(int col, int row, OutputBuffer& out);
    void place_cursor(const Frame& frame, OutputBuffer& out);
    bool unchanged(std::span<const Cell, PAGE_CELLS> cells, int index) const;
    // No cursor-up or -down while a scroll region is set (its margins would stop them); a line
    // feed scrolls at its bottom margin, or at the last line without one.
    bool vertical_moves() const { return region_top_ == 0; }
    int scrolling_row() const { return region_top_ != 0 ? region_bottom_ : size_.rows; }
    // Every shown cell of the row is known.
    bool row_known(int row) const;

    WriterOptions options_;
    GlyphTable glyphs_;
    SgrTable sgr_;
    TerminalSize size_;
    Layout layout_;
    bool repaint_ = true;

    // What the terminal shows: the screen cells it is known to hold, its pen and cursor.
    std::array<Cell, PAGE_CELLS> shown_{};
    std::array<bool, PAGE_CELLS> known_{};
    Pen pen_;
    // The frame's blink switch: attribute bit 7 as a bright background, not blink.
    bool bright_backgrounds_ = false;
    // The frame's colours, which the SGR table draws with.
    Palette palette_ = VGA_PALETTE;
    // The scroll region the terminal has, kept from one scroll to the next; 0: none.
    int region_top_ = 0;
    int region_bottom_ = 0;
    bool cursor_known_ = false;
    int cursor_col_ = 1;
    int cursor_row_ = 1;
    Visibility cursor_visibility_ = Visibility::unknown;
    bool pc_cursor_shape_ = false;
};

}  // namespace pc::vt
