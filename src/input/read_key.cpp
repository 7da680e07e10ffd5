#include "input/read_key.h"

#include "platform/keyboard.h"

namespace qordox {
namespace {

std::uint8_t fold_to_capital(std::uint8_t byte) {
    return byte >= 'a' && byte <= 'z' ? static_cast<std::uint8_t>(byte - 32) : byte;
}

}  // namespace

KeyCode read_key(KeySet ordinary, KeySet extended, bool fold) {
    return read_key_press(ordinary, extended, fold).code;
}

KeyPress read_key_press(KeySet ordinary, KeySet extended, bool fold) {
    for (;;) {
        std::uint8_t byte = pc::read_key_byte();
        if (byte != 0) {
            if (fold) {
                byte = fold_to_capital(byte);
            }
            if (key_in_set(byte, ordinary) != 0) {
                return {byte, false};
            }
        } else {
            const std::uint8_t scan_code = pc::read_key_byte();
            if (key_in_set(scan_code, extended) != 0) {
                return {static_cast<KeyCode>(EXTENDED_KEY_BASE + scan_code), true};
            }
        }
    }
}

}  // namespace qordox
