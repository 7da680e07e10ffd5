#include "screen/text_screen.h"

#include "platform/video_memory.h"

namespace qordox {

void grid_put(std::int32_t index, std::uint8_t ch, std::uint8_t attr) {
    pc::video_put(cell_grid.cell + index, pc::Cell{ch, attr});
}

void grid_put_attr(std::int32_t index, std::uint8_t attr) {
    pc::video_put_attr(cell_grid.cell + index, attr);
}

std::uint8_t grid_char(std::int32_t index) {
    return pc::video_cell(cell_grid.cell + index).ch;
}
std::uint8_t grid_attr(std::int32_t index) {
    return pc::video_cell(cell_grid.cell + index).attr;
}

void recolor_cells(std::int16_t col, std::int16_t row, std::int16_t fg, std::int16_t bg,
                   std::int16_t count) {
    const std::int32_t start = cell_index(col, row);
    const auto attr = static_cast<std::uint8_t>(make_attr(fg, bg));
    for (std::int32_t i = start; i < start + count; ++i) {
        grid_put_attr(i, attr);
    }
}

namespace {
void copy_page(VideoAddress from, VideoAddress to) {
    for (std::int32_t i = 0; i < CELL_COLS * CELL_ROWS; ++i) {
        pc::video_put(to.cell + i, pc::video_cell(from.cell + i));
    }
}
}  // namespace

void backup_screen() {
    copy_page(cell_grid, backup_page);
}
void restore_screen() {
    copy_page(backup_page, cell_grid);
}

}  // namespace qordox
