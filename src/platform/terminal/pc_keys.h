// The PC's key bytes for the keys a terminal sends: an ordinary key is one byte, an extended
// key the byte 0 followed by its scan code.
#pragma once

#include <cstdint>
#include <string>

namespace pc::terminal {

namespace scan {
inline constexpr std::uint8_t SHIFT_TAB = 15;
inline constexpr std::uint8_t F1 = 59;  // F1..F10 are 59..68
inline constexpr std::uint8_t HOME = 71;
inline constexpr std::uint8_t UP = 72;
inline constexpr std::uint8_t PGUP = 73;
inline constexpr std::uint8_t LEFT = 75;
inline constexpr std::uint8_t RIGHT = 77;
inline constexpr std::uint8_t END = 79;
inline constexpr std::uint8_t DOWN = 80;
inline constexpr std::uint8_t PGDN = 81;
inline constexpr std::uint8_t INS = 82;
inline constexpr std::uint8_t DEL = 83;
inline constexpr std::uint8_t F11 = 133;
inline constexpr std::uint8_t F12 = 134;
}  // namespace scan

inline constexpr std::uint8_t KEY_BACKSPACE_BYTE = 8;
inline constexpr std::uint8_t KEY_TAB_BYTE = 9;
inline constexpr std::uint8_t KEY_ENTER_BYTE = 13;
inline constexpr std::uint8_t KEY_ESC_BYTE = 27;

inline std::string extended_key(std::uint8_t scan_code) {
    return std::string{'\0', static_cast<char>(scan_code)};
}

inline std::string ordinary_key(std::uint8_t code) {
    return std::string(1, static_cast<char>(code));
}

// Function key `number` (1..12).
inline std::string function_key(int number) {
    if (number >= 11) {
        return extended_key(number == 11 ? scan::F11 : scan::F12);
    }
    return extended_key(static_cast<std::uint8_t>(scan::F1 + number - 1));
}

}  // namespace pc::terminal
