// The mouse driver behind interrupt 33h, and the DOS vector query that finds it. The host
// decides which driver stands there and feeds it motion.
#pragma once

#include <cstdint>

namespace pc {

struct FarPointer {
    std::uint16_t segment = 0;
    std::uint16_t offset = 0;
};

// DOS interrupt 21h function 35h for interrupt `number` (only 33h has anything behind it).
FarPointer get_interrupt_vector(std::uint8_t number);
// The byte at a far address (only the handler's first byte is meaningful here).
std::uint8_t read_far_byte(FarPointer address);
// Interrupt 33h function 0: AX after the reset, non-zero when a driver is installed.
std::uint16_t mouse_reset();
// Interrupt 33h function 0Bh: motion in mickeys since the last read (positive right and down);
// the read clears both counters. When nothing is pending the host may pause briefly for input.
void mouse_read_motion(std::int16_t& horizontal, std::int16_t& vertical);
// Interrupt 33h function 1Ah.
void mouse_set_sensitivity(std::uint16_t horizontal, std::uint16_t vertical,
                           std::uint16_t threshold);

// --- For the hosts and tests ---

enum class MouseDriver : std::uint8_t {
    none,         // vector 0000:0000
    bare_return,  // the vector points at an IRET (CFh)
    reset_fails,  // a handler whose reset answers 0
    present,      // a working driver
};

struct MouseSensitivity {
    std::uint16_t horizontal = 50, vertical = 50, threshold = 50;
    int calls = 0;  // how many times function 1Ah was called
};

// Every host reports the pointer and the wheel alike, so that the program scrolls the same on
// each: MICKEYS_PER_CELL for each cell the pointer crosses, WHEEL_NOTCH_MICKEYS for each notch
// of the wheel.
inline constexpr int MICKEYS_PER_CELL = 8;
inline constexpr int WHEEL_NOTCH_MICKEYS = 8;

// Motion a host has seen, in mickeys, before it is added to the driver's counters.
struct MouseMotion {
    int horizontal = 0;  // positive right
    int vertical = 0;    // positive down
    bool any() const { return horizontal != 0 || vertical != 0; }
};

void install_mouse_driver(MouseDriver driver);
MouseDriver installed_mouse_driver();
void add_mouse_motion(int horizontal, int vertical);
bool mouse_motion_pending();
MouseSensitivity mouse_sensitivity();
void mouse_reset_state();

}  // namespace pc
