#include "platform/web/pointer_motion.h"

namespace pc::web {

Motion PointerMotion::moved_to(int col, int row) {
    Motion motion;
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
