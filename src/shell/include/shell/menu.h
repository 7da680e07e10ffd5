// The main menu: the menu picture with its items (menu_layout.h), "Use our own viewer" and
// "Create ASCII DoX", chosen with Up, Down and Enter; Esc leaves it.
#pragma once

#include <cstdint>

#include "input/keys.h"

namespace qordox {

// Draws the menu screen and runs the chosen items until Esc; returns KEY_ESC. An item that
// returns finds the menu intact and keeps its highlight.
KeyCode run_menu();

// Recolours the row of item `index` (see menu_layout.h): selected (non-zero) is
// blue ornaments and a white on blue label, not selected hides the ornaments (black on black)
// and shows the label in light red on black. Characters are left alone.
void highlight_menu_item(std::int16_t index, std::int16_t selected);

}  // namespace qordox
