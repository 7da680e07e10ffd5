#include "platform/video_memory.h"

#include <array>
#include <cstring>
#include <vector>

namespace pc {
namespace {

std::array<Cell, VIDEO_SEGMENT_CELLS> segment{};
std::uint64_t generation = 1;
bool bright_background_mode = false;
Palette palette = VGA_PALETTE;
const std::uint8_t* font = nullptr;
using PageListener = void (*)();
constinit PageListener page_listener = nullptr;

bool in_segment(std::int32_t cell) {
    return cell >= 0 && cell < VIDEO_SEGMENT_CELLS;
}

void visible_change() {
    ++generation;
    if (page_listener != nullptr) {
        page_listener();
    }
}

void touch(std::int32_t cell) {
    if (cell < PAGE_CELLS) {
        visible_change();
    }
}

}  // namespace

Cell video_cell(std::int32_t cell) {
    return in_segment(cell) ? segment[cell] : BLANK_CELL;
}

void video_put(std::int32_t cell, Cell value) {
    if (in_segment(cell)) {
        segment[cell] = value;
        touch(cell);
    }
}

void video_put_char(std::int32_t cell, std::uint8_t ch) {
    if (in_segment(cell)) {
        segment[cell].ch = ch;
        touch(cell);
    }
}

void video_put_attr(std::int32_t cell, std::uint8_t attr) {
    if (in_segment(cell)) {
        segment[cell].attr = attr;
        touch(cell);
    }
}

void video_copy(std::int32_t to, std::int32_t from, std::int32_t count) {
    if (count <= 0) {
        return;
    }
    if (in_segment(from) && in_segment(from + count - 1) && in_segment(to) &&
        in_segment(to + count - 1)) {
        std::memmove(&segment[to], &segment[from], static_cast<std::size_t>(count) * sizeof(Cell));
        touch(to);
        return;
    }
    std::vector<Cell> cells;
    cells.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        cells.push_back(video_cell(from + i));
    }
    for (std::int32_t i = 0; i < count; ++i) {
        video_put(to + i, cells[static_cast<std::size_t>(i)]);
    }
}

std::span<const Cell, PAGE_CELLS> visible_page() {
    return std::span<const Cell, PAGE_CELLS>(segment.data(), PAGE_CELLS);
}

void video_reset() {
    // Only cells that are not zero are written, so that pages never used stay untouched.
    for (Cell& cell : segment) {
        if (cell.ch != 0 || cell.attr != 0) {
            cell = Cell{0, 0};
        }
    }
    for (std::int32_t i = 0; i < PAGE_CELLS; ++i) {
        segment[i] = BLANK_CELL;
    }
    bright_background_mode = false;
    palette = VGA_PALETTE;
    font = nullptr;
    ++generation;
}

void set_bright_backgrounds(bool on) {
    if (on != bright_background_mode) {
        bright_background_mode = on;
        visible_change();
    }
}

bool bright_backgrounds() {
    return bright_background_mode;
}

void set_screen_palette(const Palette& colours) {
    if (colours != palette) {
        palette = colours;
        visible_change();
    }
}

const Palette& screen_palette() {
    return palette;
}

void set_screen_font(const std::uint8_t* glyphs) {
    if (glyphs != font) {
        font = glyphs;
        visible_change();
    }
}

const std::uint8_t* screen_font() {
    return font;
}

std::uint64_t visible_page_generation() {
    return generation;
}

void set_visible_page_listener(void (*listener)()) {
    page_listener = listener;
}

}  // namespace pc
