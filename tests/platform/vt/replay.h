// Frames of the writer replayed through a terminal in memory (libvterm), for comparing what a
// terminal shows with the PC grid it was given.
#pragma once

#include <array>
#include <string>

#include "e2e/virtual_terminal.h"
#include "platform/vt/frame_writer.h"

namespace test::terminal {

// A PC screen to present: cells, and the hardware cursor.
struct Grid {
    std::array<pc::Cell, pc::PAGE_CELLS> cells{};
    int cursor_col = 1;
    int cursor_row = 1;
    bool cursor_visible = false;
    bool bright_backgrounds = false;        // the PC's switch: bit 7 as a bright background
    pc::Palette palette = pc::VGA_PALETTE;  // the colours the attributes stand for
    const pc::CodePage* code_page = &pc::code_page_437();  // the page the codes are in

    Grid();  // light grey blanks
    pc::Cell& at(int col, int row) { return cells[(row - 1) * pc::PAGE_COLS + col - 1]; }
    void put(int col, int row, const std::string& text, std::uint8_t attr);
    // As pc::move_text does for full-width rows, without the log.
    void move_rows(int first_row, int last_row, int dest_row);
};

// What a terminal should show for a grid row: its glyphs (UTF-8, in the grid's page),
// attributes as hex, blink.
std::string expected_text(const Grid& grid, int row, int last_col = pc::PAGE_COLS);
// What a terminal without UTF-8 should show: the ASCII stand-ins of the row's codes.
std::string expected_stand_ins(const Grid& grid, int row);
std::string expected_attrs(const Grid& grid, int row, int last_col = pc::PAGE_COLS);
std::string expected_blink(const Grid& grid, int row, int last_col = pc::PAGE_COLS);

// The terminal in memory erases in the pen's colour exactly when the writer is told it does.
class Replay {
  public:
    explicit Replay(const pc::vt::WriterOptions& options = {}, int cols = 80, int rows = 25);
    // Encodes a frame and shows it; returns its bytes.
    std::string present(const Grid& grid, const pc::RowMoveLog* moves = nullptr);
    pc::vt::FrameWriter& writer() { return writer_; }
    e2e::VirtualTerminal& terminal() { return terminal_; }

  private:
    pc::vt::FrameWriter writer_;
    e2e::VirtualTerminal terminal_;
    pc::vt::OutputBuffer buffer_;
};

}  // namespace test::terminal
