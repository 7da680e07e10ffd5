// Choices on the screen, one a row, that Up, Down and Enter pick from (the menu's items).
#pragma once

#include <cstdint>

namespace pc {

// Rows first_row .. first_row + count - 1, each between first_col and last_col (1-based
// screen coordinates); `selected` is the index of the one highlighted. Down goes to the next
// row, round from the last to the first. A count of 0: no choices on the screen.
struct ScreenChoices {
    std::int16_t first_row = 0;
    std::int16_t count = 0;
    std::int16_t first_col = 0;
    std::int16_t last_col = 0;
    std::int16_t selected = 0;
};

}  // namespace pc
