#include "platform/keyboard.h"

#include <deque>

#include "platform/host.h"
#include "platform/presenting.h"

namespace pc {
namespace {
std::deque<std::uint8_t> buffer;
}

std::uint8_t read_key_byte() {
    while (buffer.empty()) {
        present_before_wait();
        host().wait_for_input();
        wait_ended();
    }
    const std::uint8_t byte = buffer.front();
    buffer.pop_front();
    return byte;
}

bool key_waiting() {
    if (buffer.empty()) {
        present_before_wait();
        host().poll_input();
        wait_ended();
    }
    return !buffer.empty();
}

void push_key_bytes(std::string_view bytes) {
    for (char byte : bytes) {
        buffer.push_back(static_cast<std::uint8_t>(byte));
    }
}

void push_extended_key(std::uint8_t scan_code) {
    buffer.push_back(0);
    buffer.push_back(scan_code);
}

bool keyboard_empty() {
    return buffer.empty();
}
void keyboard_reset() {
    buffer.clear();
}

}  // namespace pc
