// Checks menu art against the places where the menu draws its highlight (shell/menu_layout.h):
// the bar over each item's label cells. A label row with nothing to show lets the bar land on
// an empty row.
#pragma once

#include <string>
#include <vector>

#include "screenpack/art_grid.h"

namespace qordox_make {

// One "FILE: warning: ..." line for each item row whose label cells are all blank.
std::vector<std::string> menu_warnings(const screenpack::ArtGrid& art, const std::string& file);

}  // namespace qordox_make
