// Windows: framed rectangles of the text screen with their own colours, cursor and save-under
// slot. Window-relative (col, row) is screen cell (left + col, top + row); (1, 1) is the first
// interior cell. Nothing clips: output follows the linear grid of text_screen.h.
#pragma once

#include <cstdint>

namespace qordox {

class Window {
  public:
    // Fills a record (a local or static). When left is 0 and top is not, the window is centred:
    // left = (78 - width) / 2 + 1. Nothing is drawn.
    Window(std::int16_t left, std::int16_t top, std::int16_t width, std::int16_t height,
           std::int16_t fg, std::int16_t bg, std::int16_t slot);
    // The same on a record taken from the heap; ends the program with "ERROR: Not enuff
    // memory!" when the heap has none. Release it with `release` after `close`.
    static Window* create(std::int16_t left, std::int16_t top, std::int16_t width,
                          std::int16_t height, std::int16_t fg, std::int16_t bg, std::int16_t slot);
    static void release(Window* window);

    // With `save`: saves the cells beneath into the first free slot (fatal when none is free or
    // the memory is missing), then draws the frame. Without it only draws the frame.
    void show(bool save);
    // Writes the saved cells back and frees the slot; does nothing without a slot.
    void close();
    // Top edge (223, white) and bottom edge (220, dark grey) over the interior, then clear.
    void draw_frame();
    // Fills the interior with blanks in `attr`.
    void clear();
    void save_under(std::int16_t slot_number);
    void restore_under(std::int16_t slot_number);
    // Sets bg and the background bits of attr (foreground taken from attr, not fg).
    void set_bg(std::int16_t new_bg);
    std::int16_t get_fg() const { return fg; }
    std::int16_t get_bg() const { return bg; }

    // Text output (window_text.cpp).
    void move_to(std::int16_t col, std::int16_t row);
    // col 0 writes at the window cursor (row ignored); attribute `attr`.
    void put_char(std::int16_t ch, std::int16_t col, std::int16_t row);
    void put_char_colored(std::int16_t ch, std::int16_t col, std::int16_t row, std::int16_t fg,
                          std::int16_t bg);
    // Sets the background of `count` cells (0: `width`), keeping characters and foregrounds.
    void mark_bg(std::int16_t col, std::int16_t row, std::int16_t bg, std::int16_t count);
    std::int16_t center_col(const char* text) const;
    void put_text(const char* text, std::int16_t col, std::int16_t row);
    void put_text_colored(const char* text, std::int16_t col, std::int16_t row, std::int16_t fg,
                          std::int16_t bg);
    // The text, then fill characters (0: `fill_char`) up to `width` cells; never cut.
    void put_text_padded(const char* text, std::int16_t col, std::int16_t row, std::int16_t width,
                         std::int16_t fill);
    // Text with "|NN" colour codes; col 0 centres it on its visible length. Every '|' starts a
    // code, on purpose: the farewell's markup has no escape for a literal bar.
    void put_markup(const char* text, std::int16_t col, std::int16_t row);

    std::int16_t left;
    std::int16_t top;
    std::int16_t width;
    std::int16_t height;
    std::int16_t right;
    std::int16_t bottom;
    std::int16_t fg;
    std::int16_t bg;
    std::int16_t slot;
    std::int16_t cursor;
    std::int16_t attr;
};

// The whole screen: left 0, top 0, 80 x 25, black on blue. Built before the program's flow
// begins; never shown. Frame edges are drawn through it.
extern Window screen_window;

}  // namespace qordox
