// Where the menu's items stand on its screen: the menu highlights them there, qordox-make checks
// menu art against these cells, and the tests look at them.
//
// To add an item: raise MENU_ITEM_COUNT and name it in MENU_ITEM_NAMES, draw its label on the
// next row of the menu art (rows follow each other from MENU_FIRST_ITEM_ROW), and give
// run_item in menu.cpp what the item runs.
#pragma once

#include <array>
#include <cstdint>

namespace qordox {

inline constexpr std::int16_t MENU_ITEM_COUNT = 2;
// What each item runs, in the order of their rows.
inline constexpr std::array<const char*, MENU_ITEM_COUNT> MENU_ITEM_NAMES = {"the viewer",
                                                                             "the export"};

// Screen rows and columns count from 1. An item row: left ornament, label, right ornament.
inline constexpr std::int16_t MENU_FIRST_ITEM_ROW = 17;
inline constexpr std::int16_t MENU_ORNAMENT_CELLS = 3;
inline constexpr std::int16_t MENU_LABEL_CELLS = 22;
inline constexpr std::int16_t MENU_LEFT_ORNAMENT_COL = 27;
inline constexpr std::int16_t MENU_LABEL_COL = MENU_LEFT_ORNAMENT_COL + MENU_ORNAMENT_CELLS;
inline constexpr std::int16_t MENU_LABEL_LAST_COL = MENU_LABEL_COL + MENU_LABEL_CELLS - 1;
inline constexpr std::int16_t MENU_RIGHT_ORNAMENT_COL = MENU_LABEL_LAST_COL + 1;
inline constexpr std::int16_t MENU_ITEM_LAST_COL =
    MENU_RIGHT_ORNAMENT_COL + MENU_ORNAMENT_CELLS - 1;

// The screen row of item `index` (0 is the first).
constexpr std::int16_t menu_item_row(int index) {
    return static_cast<std::int16_t>(MENU_FIRST_ITEM_ROW + index);
}

}  // namespace qordox
