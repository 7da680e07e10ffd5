// The page's pointer, wheel and swipes as mouse motion.
#include "platform/web/pointer_motion.h"

#include <gtest/gtest.h>

namespace pc::web {
namespace {

constexpr int CELL = MICKEYS_PER_CELL;
constexpr int NOTCH = WHEEL_NOTCH_MICKEYS;

TEST(PointerMotion, CountsCellsCrossedAfterTheFirstPlacing) {
    PointerMotion pointer;
    EXPECT_FALSE(pointer.moved_to(40, 12).any());
    const MouseMotion down = pointer.moved_to(41, 15);
    EXPECT_EQ(down.horizontal, CELL);
    EXPECT_EQ(down.vertical, 3 * CELL);
    EXPECT_EQ(pointer.moved_to(41, 13).vertical, -2 * CELL);
    EXPECT_FALSE(pointer.moved_to(41, 13).any());
}

TEST(PointerMotion, ReenteringTheScreenIsNoMove) {
    PointerMotion pointer;
    pointer.moved_to(10, 1);
    pointer.left();
    EXPECT_FALSE(pointer.moved_to(10, 25).any());
    EXPECT_EQ(pointer.moved_to(10, 24).vertical, -CELL);
}

TEST(PointerMotion, WheelAndSwipeScrollVertically) {
    EXPECT_EQ(PointerMotion::wheel(2).vertical, 2 * NOTCH);
    EXPECT_EQ(PointerMotion::wheel(-1).vertical, -NOTCH);
    EXPECT_EQ(PointerMotion::wheel(1).horizontal, 0);
    // The finger moving up two rows reads further down, as the wheel turned towards the user.
    EXPECT_EQ(PointerMotion::swipe(-2).vertical, 2 * NOTCH);
    EXPECT_EQ(PointerMotion::swipe(1).vertical, -NOTCH);
}

}  // namespace
}  // namespace pc::web
