/*
 * Finds the menu items whose label cells show nothing in the given art and words a warning for
 * each. Rows and columns come from the menu's own layout, so the check follows a change made
 * there. The art is only read, and an empty result means that each item has something to show.
 */
#include "qordox_make/menu_check.h"

#include <array>

#include "shell/menu_layout.h"

namespace qordox_make {
namespace {

using qordox::MENU_ITEM_COUNT;
using qordox::MENU_LABEL_COL;
using qordox::MENU_LABEL_LAST_COL;

constexpr std::array<const char*, 6> ORDINALS = {"first",  "second", "third",
                                                 "fourth", "fifth",  "sixth"};
// One item more than there are words would make ORDINALS[item] read past the end.
static_assert(static_cast<std::size_t>(MENU_ITEM_COUNT) <= ORDINALS.size(),
              "name the new item's place in ORDINALS");

// Blank, the full-width blank (255) and the NUL all show as nothing.
bool shows_nothing(const screenpack::ArtCell& cell) {
    return !cell.written || cell.ch == ' ' || cell.ch == 0 || cell.ch == 255;
}

// One visible cell makes a label, and the search ends there.
bool label_is_blank(const screenpack::ArtGrid& art, int row) {
    for (int col = MENU_LABEL_COL; col <= MENU_LABEL_LAST_COL; ++col) {
        // The layout counts from 1 and the grid from 0: column 27 of row 17 is cell 26 of row 16.
        if (!shows_nothing(screenpack::cell_at(art, col - 1, row - 1))) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::vector<std::string> menu_warnings(const screenpack::ArtGrid& art, const std::string& file) {
    std::vector<std::string> warnings;
    for (int item = 0; item < MENU_ITEM_COUNT; ++item) {
        const int row = qordox::menu_item_row(item);
        if (label_is_blank(art, row)) {
            warnings.push_back(file + ": warning: row " + std::to_string(row) + ", columns " +
                               std::to_string(MENU_LABEL_COL) + "-" +
                               std::to_string(MENU_LABEL_LAST_COL) +
                               " are blank, but the menu highlights its " + ORDINALS[item] + " (" +
                               qordox::MENU_ITEM_NAMES[item] +
                               ") item there: put the item's label in those cells");
        }
    }
    return warnings;
}

}  // namespace qordox_make
