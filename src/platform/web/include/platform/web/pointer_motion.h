// The page's pointer, wheel and touch as mouse motion in mickeys, as every host reports them
// (mouse_driver.h): a pointer moved across cells gives MICKEYS_PER_CELL for each cell, a wheel
// notch or a swipe over one row WHEEL_NOTCH_MICKEYS.
#pragma once

#include "platform/mouse_driver.h"

namespace pc::web {

class PointerMotion {
  public:
    // The pointer is over cell (col, row); the first report after entering only places it.
    MouseMotion moved_to(int col, int row);
    // The pointer left the screen: its next entry does not count as a move.
    void left() { placed_ = false; }
    // Wheel notches, positive towards the user (scrolling down).
    static MouseMotion wheel(int notches) { return MouseMotion{0, notches * WHEEL_NOTCH_MICKEYS}; }
    // A finger moved `rows` rows (positive down); the text follows the finger, as a touch
    // screen scrolls, so moving it up reads further down.
    static MouseMotion swipe(int rows) { return MouseMotion{0, -rows * WHEEL_NOTCH_MICKEYS}; }

  private:
    bool placed_ = false;
    int col_ = 0;
    int row_ = 0;
};

}  // namespace pc::web
