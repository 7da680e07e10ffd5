// Checks menu art against the places where the menu draws its highlight: its two items on
// rows 17 and 18, the bar over the label cells in columns 30 to 51 between ornaments in 27-29
// and 52-54. A label row with nothing to show lets the bar land on an empty row.
#pragma once

#include <string>
#include <vector>

#include "screenpack/art_grid.h"

namespace qordox_make {

inline constexpr int MENU_FIRST_ITEM_ROW = 17;
inline constexpr int MENU_ITEM_COUNT = 2;
inline constexpr int MENU_LABEL_FIRST_COLUMN = 30;
inline constexpr int MENU_LABEL_LAST_COLUMN = 51;

// One "FILE: warning: ..." line for each item row whose label cells are all blank.
std::vector<std::string> menu_warnings(const screenpack::ArtGrid& art, const std::string& file);

}  // namespace qordox_make
