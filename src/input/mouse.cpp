#include "input/mouse.h"

#include "data/viewer_state.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"

namespace qordox {

namespace {

constexpr std::uint8_t MOUSE_INTERRUPT = 0x33;
constexpr std::uint8_t IRET_OPCODE = 0xCF;

bool is_null_vector(pc::FarPointer vector) {
    return vector.segment == 0 && vector.offset == 0;
}

// Returns the key for a mouse step, or 0 when the step moved nothing.
KeyCode key_of_step(std::int16_t step) {
    if (step == MOUSE_STEP_UP) {
        return KEY_UP;
    }
    if (step == MOUSE_STEP_DOWN) {
        return KEY_DOWN;
    }
    return 0;
}

}  // namespace

void announce_mouse_detection() {
    pc::std_print("%s", MOUSE_NOTICE);
    if (mouse_detect() == 1) {
        viewer_state.mouse_present = 1;
        mouse_set_speed(MOUSE_SPEED_RUNNING, MOUSE_SPEED_RUNNING);
    }
}

std::int16_t mouse_detect() {
    const pc::FarPointer vector = pc::get_interrupt_vector(MOUSE_INTERRUPT);
    if (is_null_vector(vector)) {
        return 0;
    }
    if (pc::read_far_byte(vector) == IRET_OPCODE) {
        return 0;
    }
    return pc::mouse_reset() != 0 ? 1 : 0;
}

void mouse_set_speed(std::int16_t speed, std::int16_t threshold) {
    const auto s = static_cast<std::uint16_t>(speed);
    pc::mouse_set_sensitivity(s, s, static_cast<std::uint16_t>(threshold));
}

void mouse_vertical_step(std::int16_t& step) {
    std::int16_t horizontal = 0;
    std::int16_t vertical = 0;
    pc::mouse_read_motion(horizontal, vertical);
    if (vertical > 0) {
        step = MOUSE_STEP_DOWN;
    } else if (vertical < 0) {
        step = MOUSE_STEP_UP;
    } else {
        step = MOUSE_STEP_NONE;
    }
}

KeyCode read_viewer_key() {
    if (viewer_state.mouse_present != 0) {
        for (;;) {
            std::int16_t step = MOUSE_STEP_NONE;
            mouse_vertical_step(step);
            if (const KeyCode key = key_of_step(step); key != 0) {
                return key;
            }
            if (pc::key_waiting()) {
                break;
            }
        }
    }
    const std::uint8_t byte = pc::read_key_byte();
    if (byte != 0) {
        return byte;
    }
    return static_cast<KeyCode>(EXTENDED_KEY_BASE + pc::read_key_byte());
}

}  // namespace qordox
