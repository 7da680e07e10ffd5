// The page's pointer, wheel and touch as mouse motion in mickeys, as the terminal reports
// them: a pointer moved across cells gives MICKEYS_PER_CELL for each cell, a wheel notch or a
// swipe over one row WHEEL_NOTCH_MICKEYS.
#pragma once

namespace pc::web {

struct Motion {
    int horizontal = 0;  // positive right
    int vertical = 0;    // positive down
    bool any() const { return horizontal != 0 || vertical != 0; }
};

class PointerMotion {
  public:
    static constexpr int MICKEYS_PER_CELL = 8;
    static constexpr int WHEEL_NOTCH_MICKEYS = 8;

    // The pointer is over cell (col, row); the first report after entering only places it.
    Motion moved_to(int col, int row);
    // The pointer left the screen: its next entry does not count as a move.
    void left() { placed_ = false; }
    // Wheel notches, positive towards the user (scrolling down).
    static Motion wheel(int notches) { return Motion{0, notches * WHEEL_NOTCH_MICKEYS}; }
    // A finger moved `rows` rows (positive down); the text follows the finger, as a touch
    // screen scrolls, so moving it up reads further down.
    static Motion swipe(int rows) { return Motion{0, -rows * WHEEL_NOTCH_MICKEYS}; }

  private:
    bool placed_ = false;
    int col_ = 0;
    int row_ = 0;
};

}  // namespace pc::web
