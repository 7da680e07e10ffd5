#include "platform/web/pointer_motion.h"

namespace pc::web {

MouseMotion PointerMotion::moved_to(int col, int row) {
    MouseMotion motion;
    if (placed_) {
        motion.horizontal = (col - col_) * MICKEYS_PER_CELL;
        motion.vertical = (row - row_) * MICKEYS_PER_CELL;
    }
    placed_ = true;
    col_ = col;
    row_ = row;
    return motion;
}

}  // namespace pc::web
