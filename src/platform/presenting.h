// When the host shows the screen. The system never asks for a refresh: every write to the
// visible page is to be seen at once. The PC comes as close as a host allows by presenting at
// three kinds of moment, all decided here:
//   - before every wait (a key read, the key-waiting test, the mouse's idle pause, a delay, the
//     end of the program);
//   - before a file or printer call that may block, when the screen changed since it was last
//     shown;
//   - while the system changes the screen without waiting, at most every PRESENT_INTERVAL_MS
//     (counted from the last present or the end of the last wait, whichever is later).
// A host's present() must itself cost nothing when nothing changed; the PC only calls it less.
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

// Forgets what was shown (a host's start, a test's reset).
void presenting_reset();

}  // namespace pc
