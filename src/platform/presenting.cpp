#include "platform/presenting.h"

#include "platform/console.h"
#include "platform/frame.h"
#include "platform/host.h"
#include "platform/video_memory.h"

namespace pc {
namespace {

// The screen as last handed to the host, and when the system last had it shown or got
// control back from a wait.
struct Shown {
    bool valid = false;
    std::uint64_t generation = 0;
    std::int16_t cursor_col = 0;
    std::int16_t cursor_row = 0;
    CursorShape cursor_shape = CursorShape::hidden;
    std::uint64_t since_ms = 0;
    bool timing = false;  // since_ms is set
};
Shown shown;
// The host's housekeeping is running: an invalidation is presented by the frame that follows.
bool in_housekeeping = false;

// Only every so many page writes look at the clock, so that drawing stays cheap.
constexpr std::uint64_t WRITES_PER_CLOCK_LOOK = 32;
std::uint64_t writes_unchecked = 0;

bool changed_since_shown() {
    return !shown.valid || visible_page_generation() != shown.generation ||
           cursor_col() != shown.cursor_col || cursor_row() != shown.cursor_row ||
           cursor_shape() != shown.cursor_shape;
}

void send_frame() {
    const RowMoveLog moves = take_row_moves();
    host().present(Frame{visible_page(), &moves, cursor_col(), cursor_row(),
                         cursor_shape() == CursorShape::normal, bright_backgrounds(),
                         &screen_palette(), screen_font(), &selected_code_page()});
    shown.valid = true;
    shown.generation = visible_page_generation();
    shown.cursor_col = cursor_col();
    shown.cursor_row = cursor_row();
    shown.cursor_shape = cursor_shape();
}

void present_now() {
    in_housekeeping = true;
    host().housekeeping();
    in_housekeeping = false;
    if (changed_since_shown()) {
        send_frame();
    }
    shown.since_ms = host().clock_ms();
    shown.timing = true;
    writes_unchecked = 0;
}

}  // namespace

void present_before_wait() {
    present_now();
}

void wait_ended() {
    shown.since_ms = host().clock_ms();
    shown.timing = true;
}

void present_before_blocking_call() {
    if (changed_since_shown()) {
        present_now();
    }
}

void visible_page_changed() {
    if (++writes_unchecked < WRITES_PER_CLOCK_LOOK) {
        return;
    }
    writes_unchecked = 0;
    const std::uint64_t now = host().clock_ms();
    if (!shown.timing) {  // the first drawing of the run: its 16 ms start now
        shown.since_ms = now;
        shown.timing = true;
    } else if (now - shown.since_ms >= PRESENT_INTERVAL_MS) {
        present_now();
    }
}

void invalidate() {
    shown.valid = false;
    if (!in_housekeeping) {
        present_now();
    }
}

void presenting_reset() {
    shown = Shown{};
    writes_unchecked = 0;
    in_housekeeping = false;
}

}  // namespace pc
