// The document viewer: a page of 22 lines in text_window under a status bar in status_window,
// scrolled by line, by page and to either end, with the read percentage.
#pragma once

#include <cstdint>

namespace qordox {

// The status bar, markup for Window::put_markup: 110 bytes that show as 80 characters.
// 179 separates the commands; 24 and 25 are the up and down arrows.
inline constexpr const char STATUS_BAR_TEXT[] =
    " |00Quit |04ESC|00"
    "\xB3"
    "|00Search |04F1|00"
    "\xB3"
    "Print |04F2|00"
    "\xB3"
    " Scroll|04 [Mouse "
    "\x18"
    " "
    "\x19"
    " PgUp-PgDn Home-End]|00 "
    "\xB3"
    "% Read     ";

// Runs the viewer from the top of the document until Esc; puts the screen back exactly as it
// found it. Empties the search field and clears the case option on entry.
void run_viewer();

// Draws lines first .. first + page_rows - 1 into text_window, each padded with blanks to 80.
void draw_page(std::int16_t first);

// Writes `value` as "%3.0f" over screen columns 77-79 of the status bar, black on light grey.
void show_percent(double value);

// The moves: each changes top_line and redraws. Callers check the guards first.
void scroll_down_line();
void scroll_up_line();
void page_down();
void page_up();

}  // namespace qordox
