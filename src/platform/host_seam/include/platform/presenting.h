// When the host shows the screen, decided here and nowhere else. The system never asks for a
// refresh: every write to the visible page is to be seen at once. The PC comes as close as a
// host allows by presenting at three kinds of moment:
//   - before every wait (a key read, the key-waiting test, the mouse's idle pause, a delay, the
//     end of the program);
//   - before a file or printer call that may block, when the screen changed since it was last
//     shown;
//   - while the system changes the screen without waiting, at most every PRESENT_INTERVAL_MS
//     (counted from the last present or the end of the last wait, whichever is later).
// At each such moment the host first gets its housekeeping (Host::housekeeping), then the frame
// (Host::present), but only when the cells, the cursor or the host's own picture (invalidate)
// changed since the last frame.
#pragma once

#include <cstdint>

namespace pc {

inline constexpr std::uint64_t PRESENT_INTERVAL_MS = 16;

// Presents; the PC then waits for input or time.
void present_before_wait();
// The wait is over: the system works again from now on.
void wait_ended();
// Presents a changed screen before a host call that may block (files, the printer).
void present_before_blocking_call();
// Called as the visible page changes: presents once PRESENT_INTERVAL_MS have passed.
void visible_page_changed();

// For the hosts: what the host's screen shows is no longer the last frame (it was resized, or
// others drew on it while the program was stopped). The whole screen is presented again: at
// once when called from a wait, after the housekeeping when called from it.
void invalidate();

// Forgets what was shown (power-on, a test's reset).
void presenting_reset();

}  // namespace pc
