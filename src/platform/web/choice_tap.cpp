#include "platform/web/choice_tap.h"

#include "platform/web/dom_keys.h"

namespace pc::web {

std::string choice_tap_keys(const ScreenChoices& choices, int col, int row) {
    const int index = row - choices.first_row;
    if (choices.count <= 0 || index < 0 || index >= choices.count || col < choices.first_col ||
        col > choices.last_col) {
        return {};
    }
    const int downs = (index - choices.selected % choices.count + choices.count) % choices.count;
    std::string keys;
    for (int i = 0; i < downs; ++i) {
        keys += key_bytes("ArrowDown", 0);
    }
    return keys + key_bytes("Enter", 0);
}

}  // namespace pc::web
