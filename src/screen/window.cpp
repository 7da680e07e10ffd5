#include "screen/window.h"

#include <new>

#include "platform/heap.h"
#include "screen/fatal_error.h"
#include "screen/save_slots.h"
#include "screen/text_screen.h"

namespace qordox {

std::array<SaveSlot, SAVE_SLOTS> save_slots{};

Window screen_window(0, 0, CELL_COLS, CELL_ROWS, 0, 1, 0);

namespace {

constexpr std::uint8_t TOP_EDGE_CHAR = 223;
constexpr std::uint8_t BOTTOM_EDGE_CHAR = 220;
constexpr std::int16_t TOP_EDGE_FG = 15;
constexpr std::int16_t BOTTOM_EDGE_FG = 8;

std::int16_t centred_left(std::int16_t left, std::int16_t top, std::int16_t width) {
    if (left == 0 && top != 0) {
        return static_cast<std::int16_t>((78 - width) / 2 + 1);
    }
    return left;
}

SaveSlot& slot_entry(std::int16_t slot_number) {
    return save_slots[slot_number - 1];
}

bool valid_slot(std::int16_t slot_number) {
    return slot_number >= 1 && slot_number <= SAVE_SLOTS;
}

// Cells of the saved area (frame included); none for a degenerate window.
std::int32_t saved_cell_count(const Window& w) {
    const std::int32_t cols = w.right - w.left + 1;
    const std::int32_t rows = w.bottom - w.top + 1;
    return cols > 0 && rows > 0 ? cols * rows : 0;
}

}  // namespace

Window::Window(std::int16_t left_, std::int16_t top_, std::int16_t width_, std::int16_t height_,
               std::int16_t fg_, std::int16_t bg_, std::int16_t slot_)
    : width(width_), height(height_) {
    left = centred_left(left_, top_, width_);
    top = top_;
    right = static_cast<std::int16_t>(left + width + 1);
    bottom = static_cast<std::int16_t>(top + height + 1);
    fg = fg_;
    bg = bg_;
    slot = slot_;
    cursor = cell_index(left, top);
    attr = make_attr(fg, bg);
}

Window* Window::create(std::int16_t left, std::int16_t top, std::int16_t width, std::int16_t height,
                       std::int16_t fg, std::int16_t bg, std::int16_t slot) {
    void* record = pc::heap_allocate(sizeof(Window));
    if (record == nullptr) {
        fatal_error(MESSAGE_NO_MEMORY);
    }
    return new (record) Window(left, top, width, height, fg, bg, slot);
}

void Window::release(Window* window) {
    if (window != nullptr) {
        window->~Window();
        pc::heap_release(window);
    }
}

void Window::show(bool save) {
    if (!save) {
        draw_frame();
        return;
    }
    std::int16_t free_slot = 0;
    for (std::int16_t n = 1; n <= SAVE_SLOTS && free_slot == 0; ++n) {
        if (slot_entry(n).in_use == 0) {
            free_slot = n;
        }
    }
    if (free_slot == 0) {
        fatal_error(MESSAGE_NO_SLOT);
    }
    save_under(free_slot);
    slot = free_slot;
    slot_entry(free_slot).in_use = 1;
    draw_frame();
}

void Window::close() {
    if (!valid_slot(slot)) {
        return;
    }
    SaveSlot& entry = slot_entry(slot);
    restore_under(slot);
    pc::heap_release(entry.cells);
    entry.cells = nullptr;
    entry.in_use = 0;
    slot = 0;
}

void Window::draw_frame() {
    for (std::int16_t i = 0; i < width; ++i) {
        const auto col = static_cast<std::int16_t>(left + 1 + i);
        screen_window.put_char_colored(TOP_EDGE_CHAR, col, top, TOP_EDGE_FG, bg);
    }
    for (std::int16_t i = 0; i < width; ++i) {
        const auto col = static_cast<std::int16_t>(left + 1 + i);
        screen_window.put_char_colored(BOTTOM_EDGE_CHAR, col, bottom, BOTTOM_EDGE_FG, bg);
    }
    clear();
}

void Window::clear() {
    for (std::int16_t row = 1; row <= height; ++row) {
        for (std::int16_t col = 1; col <= width; ++col) {
            put_char(' ', col, row);
        }
    }
}

void Window::save_under(std::int16_t slot_number) {
    if (!valid_slot(slot_number)) {
        return;
    }
    const std::int32_t cells = saved_cell_count(*this);
    auto* buffer =
        static_cast<std::uint8_t*>(pc::heap_allocate(static_cast<std::size_t>(cells) * 2));
    if (buffer == nullptr) {
        fatal_error(MESSAGE_NO_MEMORY);
    }
    slot_entry(slot_number).cells = buffer;
    std::int32_t i = 0;
    for (std::int32_t r = top; r <= bottom; ++r) {
        for (std::int32_t c = left; c <= right; ++c) {
            const std::int16_t index =
                cell_index(static_cast<std::int16_t>(c), static_cast<std::int16_t>(r));
            buffer[i++] = grid_char(index);
            buffer[i++] = grid_attr(index);
        }
    }
}

void Window::restore_under(std::int16_t slot_number) {
    if (!valid_slot(slot_number) || slot_entry(slot_number).cells == nullptr) {
        return;
    }
    const std::uint8_t* buffer = slot_entry(slot_number).cells;
    std::int32_t i = 0;
    for (std::int32_t r = top; r <= bottom; ++r) {
        for (std::int32_t c = left; c <= right; ++c) {
            const std::int16_t index =
                cell_index(static_cast<std::int16_t>(c), static_cast<std::int16_t>(r));
            grid_put(index, buffer[i], buffer[i + 1]);
            i += 2;
        }
    }
}

void Window::set_bg(std::int16_t new_bg) {
    bg = new_bg;
    attr = static_cast<std::int16_t>((attr & 15) | (new_bg << 4));
}

}  // namespace qordox
