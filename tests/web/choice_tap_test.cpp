// A tap on the menu's items as the keys that choose them.
#include "platform/web/choice_tap.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/web/dom_keys.h"

namespace pc::web {
namespace {

const std::string DOWN = key_bytes("ArrowDown", 0);
const std::string ENTER = key_bytes("Enter", 0);

// Three items on rows 17-19, columns 27-54, the second one selected.
constexpr ScreenChoices CHOICES{17, 3, 27, 54, 1};

TEST(ChoiceTapKeys, MovesDownRoundToTheItemTappedThenChoosesIt) {
    EXPECT_EQ(choice_tap_keys(CHOICES, 40, 18), ENTER);
    EXPECT_EQ(choice_tap_keys(CHOICES, 27, 19), DOWN + ENTER);
    EXPECT_EQ(choice_tap_keys(CHOICES, 54, 17), DOWN + DOWN + ENTER);  // round past the last
}

TEST(ChoiceTapKeys, GivesNothingBesideTheItemsOrWithoutChoices) {
    for (const auto& [col, row] : {std::pair{26, 18}, {55, 18}, {40, 16}, {40, 20}}) {
        EXPECT_EQ(choice_tap_keys(CHOICES, col, row), "") << col << "," << row;
    }
    EXPECT_EQ(choice_tap_keys(ScreenChoices{}, 40, 18), "");
}

}  // namespace
}  // namespace pc::web
