#include "qordox_make/menu_check.h"

namespace qordox_make {
namespace {

// Blank, the full-width blank (255) and the NUL all show as nothing.
bool shows_nothing(const screenpack::ArtCell& cell) {
    return !cell.written || cell.ch == ' ' || cell.ch == 0 || cell.ch == 255;
}

bool label_is_blank(const screenpack::ArtGrid& art, int row) {
    for (int col = MENU_LABEL_FIRST_COLUMN; col <= MENU_LABEL_LAST_COLUMN; ++col) {
        if (!shows_nothing(screenpack::cell_at(art, col - 1, row - 1))) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::vector<std::string> menu_warnings(const screenpack::ArtGrid& art, const std::string& file) {
    static constexpr const char* ITEM_NAMES[MENU_ITEM_COUNT] = {"first (the viewer)",
                                                                "second (the export)"};
    std::vector<std::string> warnings;
    for (int item = 0; item < MENU_ITEM_COUNT; ++item) {
        const int row = MENU_FIRST_ITEM_ROW + item;
        if (label_is_blank(art, row)) {
            warnings.push_back(file + ": warning: row " + std::to_string(row) + ", columns " +
                               std::to_string(MENU_LABEL_FIRST_COLUMN) + "-" +
                               std::to_string(MENU_LABEL_LAST_COLUMN) +
                               " are blank, but the menu highlights its " + ITEM_NAMES[item] +
                               " item there: put the item's label in those cells");
        }
    }
    return warnings;
}

}  // namespace qordox_make
