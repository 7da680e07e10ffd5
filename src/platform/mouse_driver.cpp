#include "platform/mouse_driver.h"

#include <algorithm>

#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/presenting.h"

namespace pc {
namespace {

// Where the emulated driver's handler lives, and what its first byte is.
constexpr FarPointer DRIVER_ENTRY{0xC800, 0x0010};
constexpr std::uint8_t IRET = 0xCF;
constexpr std::uint8_t PUSH_AX = 0x50;

struct MouseState {
    MouseDriver driver = MouseDriver::none;
    int horizontal = 0;
    int vertical = 0;
    MouseSensitivity sensitivity;
};

MouseState mouse;

std::int16_t take_counter(int& counter) {
    const int value = std::clamp(counter, -32768, 32767);
    counter = 0;
    return static_cast<std::int16_t>(value);
}

}  // namespace

FarPointer get_interrupt_vector(std::uint8_t number) {
    if (number != 0x33 || mouse.driver == MouseDriver::none) {
        return FarPointer{};
    }
    return DRIVER_ENTRY;
}

std::uint8_t read_far_byte(FarPointer address) {
    if (address.segment != DRIVER_ENTRY.segment || address.offset != DRIVER_ENTRY.offset) {
        return 0;
    }
    return mouse.driver == MouseDriver::bare_return ? IRET : PUSH_AX;
}

std::uint16_t mouse_reset() {
    return mouse.driver == MouseDriver::present ? 0xFFFF : 0;
}

void mouse_read_motion(std::int16_t& horizontal, std::int16_t& vertical) {
    if (mouse.driver != MouseDriver::present) {
        horizontal = vertical = 0;
        return;
    }
    if (mouse.horizontal == 0 && mouse.vertical == 0 && keyboard_empty()) {
        present_before_wait();
        host().wait_for_input();
        wait_ended();
    }
    horizontal = take_counter(mouse.horizontal);
    vertical = take_counter(mouse.vertical);
}

void mouse_set_sensitivity(std::uint16_t horizontal, std::uint16_t vertical,
                           std::uint16_t threshold) {
    if (mouse.driver != MouseDriver::present) {
        return;
    }
    mouse.sensitivity.horizontal = horizontal;
    mouse.sensitivity.vertical = vertical;
    mouse.sensitivity.threshold = threshold;
    ++mouse.sensitivity.calls;
}

void install_mouse_driver(MouseDriver driver) {
    mouse.driver = driver;
}
MouseDriver installed_mouse_driver() {
    return mouse.driver;
}

void add_mouse_motion(int horizontal, int vertical) {
    mouse.horizontal = std::clamp(mouse.horizontal + horizontal, -32768, 32767);
    mouse.vertical = std::clamp(mouse.vertical + vertical, -32768, 32767);
}

bool mouse_motion_pending() {
    return mouse.horizontal != 0 || mouse.vertical != 0;
}
MouseSensitivity mouse_sensitivity() {
    return mouse.sensitivity;
}
void mouse_reset_state() {
    mouse = MouseState{};
}

}  // namespace pc
