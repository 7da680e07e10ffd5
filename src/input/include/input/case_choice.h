// The yes/no choice of the search dialog: whether upper and lower case are told apart. It
// shows viewer_state.case_sensitive in viewer_state.search_window.
#pragma once

#include <cstdint>

namespace qordox {

// Draws the choice at window-relative (col, row) of the search window: the answer in force in
// capitals, yellow on blue ("YES" at col or "NO" at col + 5), the other in small letters in
// the window's colours, then a yellow space at col + 7 with the hardware cursor on it. Does
// nothing while no search window is open.
void draw_case_choice(std::int16_t col, std::int16_t row);

// Shows the cursor and lets every key byte other than Enter and Esc toggle case_sensitive
// (the two bytes of an extended key toggle twice), redrawing after each. Hides the cursor and
// returns 1 for Enter, 0 for Esc; the toggles made stay either way.
std::int16_t ask_case_choice(std::int16_t col, std::int16_t row);

}  // namespace qordox
