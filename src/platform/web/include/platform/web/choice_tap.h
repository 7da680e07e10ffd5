// A tap on one of the choices on the screen (the menu's items) as the keys that choose it.
#pragma once

#include <string>

#include "platform/screen_choices.h"

namespace pc::web {

// The key bytes that move from the selected choice to the one at cell (col, row) and choose
// it: Down as often as needed (it goes round), then Enter. Empty when the cell holds none.
std::string choice_tap_keys(const ScreenChoices& choices, int col, int row);

}  // namespace pc::web
