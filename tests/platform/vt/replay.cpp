#include "platform/vt/replay.h"

#include <cstdio>

#include "platform/code_page.h"

namespace test::terminal {

Grid::Grid() {
    cells.fill(pc::Cell{' ', 0x07});
}

void Grid::put(int col, int row, const std::string& text, std::uint8_t attr) {
    for (char ch : text) {
        at(col++, row) = pc::Cell{static_cast<std::uint8_t>(ch), attr};
    }
}

void Grid::move_rows(int first_row, int last_row, int dest_row) {
    const std::array<pc::Cell, pc::PAGE_CELLS> before = cells;
    for (int r = first_row; r <= last_row; ++r) {
        for (int c = 1; c <= pc::PAGE_COLS; ++c) {
            at(c, dest_row + r - first_row) = before[(r - 1) * pc::PAGE_COLS + c - 1];
        }
    }
}

std::string expected_text(const Grid& grid, int row, int last_col) {
    std::string text;
    for (int col = 1; col <= last_col; ++col) {
        char bytes[4];
        const auto ch = grid.code_page->glyph(grid.cells[(row - 1) * pc::PAGE_COLS + col - 1].ch);
        text.append(bytes, static_cast<std::size_t>(pc::encode_utf8(ch, bytes)));
    }
    return text;
}

std::string expected_stand_ins(const Grid& grid, int row) {
    std::string text;
    for (int col = 1; col <= pc::PAGE_COLS; ++col) {
        text.push_back(pc::vt::ascii_stand_in(*grid.code_page,
                                              grid.cells[(row - 1) * pc::PAGE_COLS + col - 1].ch));
    }
    return text;
}

std::string expected_attrs(const Grid& grid, int row, int last_col) {
    std::string text;
    for (int col = 1; col <= last_col; ++col) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02X",
                      grid.cells[(row - 1) * pc::PAGE_COLS + col - 1].attr);
        text += hex;
    }
    return text;
}

std::string expected_blink(const Grid& grid, int row, int last_col) {
    std::string text;
    for (int col = 1; col <= last_col; ++col) {
        const bool bit_7 = (grid.cells[(row - 1) * pc::PAGE_COLS + col - 1].attr & 0x80) != 0;
        text.push_back(bit_7 && !grid.bright_backgrounds ? '*' : '.');
    }
    return text;
}

Replay::Replay(const pc::vt::WriterOptions& options, int cols, int rows)
    : writer_(options),
      terminal_(cols, rows, e2e::TerminalFeatures{options.background_erase, true}),
      buffer_(pc::vt::FrameWriter::MAX_FRAME_BYTES) {
    writer_.resize(pc::vt::TerminalSize{cols, rows});
    terminal_.write("\x1b[?1049h\x1b[?7l");  // as the host sets the terminal up
}

std::string Replay::present(const Grid& grid, const pc::RowMoveLog* moves) {
    pc::Frame frame{std::span<const pc::Cell, pc::PAGE_CELLS>(grid.cells), moves, grid.cursor_col,
                    grid.cursor_row, grid.cursor_visible};
    frame.bright_backgrounds = grid.bright_backgrounds;
    frame.palette = &grid.palette;
    frame.code_page = grid.code_page;
    buffer_.clear();
    writer_.encode(frame, buffer_);
    std::string bytes(buffer_.view());
    terminal_.write(bytes);
    return bytes;
}

}  // namespace test::terminal
