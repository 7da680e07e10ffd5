#include "platform/vt/last_screen.h"

namespace pc::vt {

void encode_last_screen(std::span<const Cell, PAGE_CELLS> cells, bool bright_backgrounds,
                        const SgrTable& sgr, const GlyphTable& glyphs, OutputBuffer& out,
                        int max_rows) {
    const LastScreenRows rows = last_screen_rows(cells, max_rows);
    Pen pen;
    pen.state = Pen::State::plain;
    for (int row = 1; row <= rows.count; ++row) {
        const int width = rows.widths[static_cast<std::size_t>(row - 1)];
        for (int col = 1; col <= width; ++col) {
            const Cell& cell = cells[(row - 1) * PAGE_COLS + col - 1];
            sgr.switch_pen(pen, cell.attr, bright_backgrounds, out);
            out.append(glyphs.glyph(cell.ch));
        }
        sgr.reset_pen(pen, out);
        out.append("\r\n");
    }
}

}  // namespace pc::vt
