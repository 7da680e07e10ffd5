// The mouse as a source of scroll keys: detection at start-up, the driver's speed, and the
// viewer's key source, which turns vertical motion into Up and Down.
#pragma once

#include <cstdint>

#include "input/keys.h"

namespace qordox {

inline constexpr const char* MOUSE_NOTICE = "Mouse Autodetection - Please wait...";

// Speed and double-speed threshold while the program runs, and at exit.
inline constexpr std::int16_t MOUSE_SPEED_RUNNING = 17;
inline constexpr std::int16_t MOUSE_SPEED_AT_EXIT = 50;

// One look at the mouse: no vertical motion, moved up, moved down.
inline constexpr std::int16_t MOUSE_STEP_NONE = 0;
inline constexpr std::int16_t MOUSE_STEP_UP = 3;
inline constexpr std::int16_t MOUSE_STEP_DOWN = 4;

// Prints the notice on standard output (no line end); when a driver answers, sets
// mouse_present and the speed to 17, 17.
void announce_mouse_detection();

// 1 when a mouse driver is installed and its reset answers, else 0. The driver is only called
// when some handler stands behind interrupt 33h (not 0000:0000, not a bare IRET).
std::int16_t mouse_detect();

// Horizontal and vertical speed both `speed`, double-speed threshold `threshold`. Needs a
// driver: call it only while mouse_present is set.
void mouse_set_speed(std::int16_t speed, std::int16_t threshold);

// Reads the motion counters once: MOUSE_STEP_DOWN for any downward motion, MOUSE_STEP_UP for
// any upward motion, MOUSE_STEP_NONE otherwise. Horizontal motion is ignored.
void mouse_vertical_step(std::int16_t& step);

// The viewer's key source. With a mouse present, polls mouse then keyboard until either has
// something (motion wins over a waiting key): upward motion gives KEY_UP, downward KEY_DOWN.
// Then reads a key: its character code, or 100 + scan code for an extended key. No filter.
// One line per look on purpose, however far the mouse moved since the last look, as a PC
// mouse driver's counters give it.
KeyCode read_viewer_key();

}  // namespace qordox
