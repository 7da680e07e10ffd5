// The PC keyboard's key bytes: an ordinary key is one byte (its code page 437 character or
// control code), an extended key the byte 0 followed by its scan code. This is the one table of
// them; the system's key codes, every host's key decoder and the tests are defined from it.
#pragma once

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

namespace pc {

// Scan codes of the extended keys.
namespace scan {
inline constexpr std::uint8_t SHIFT_TAB = 15;
inline constexpr std::uint8_t F1 = 59;  // F1..F10 are 59..68
inline constexpr std::uint8_t F2 = 60;
inline constexpr std::uint8_t F3 = 61;
inline constexpr std::uint8_t F4 = 62;
inline constexpr std::uint8_t F5 = 63;
inline constexpr std::uint8_t F6 = 64;
inline constexpr std::uint8_t F7 = 65;
inline constexpr std::uint8_t F8 = 66;
inline constexpr std::uint8_t F9 = 67;
inline constexpr std::uint8_t F10 = 68;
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

// Bytes of the ordinary keys that are control codes.
inline constexpr std::uint8_t KEY_BACKSPACE_BYTE = 8;
inline constexpr std::uint8_t KEY_TAB_BYTE = 9;
inline constexpr std::uint8_t KEY_ENTER_BYTE = 13;
inline constexpr std::uint8_t KEY_CTRL_X_BYTE = 24;
inline constexpr std::uint8_t KEY_ESC_BYTE = 27;

// The key bytes of an extended key.
inline std::string extended_key(std::uint8_t scan_code) {
    return std::string{'\0', static_cast<char>(scan_code)};
}

// The key byte of an ordinary key.
inline std::string ordinary_key(std::uint8_t code) {
    return std::string(1, static_cast<char>(code));
}

// The scan code the PC gives a key typed with Alt (the key bytes are then 0 and that code):
// a letter of either case, a digit of the top row, '-' or '='. 0 for a character with none:
// the PC gives nothing for Alt with it.
inline std::uint8_t alt_scan_code(char ch) {
    // The letters' scan codes, by keyboard row.
    constexpr std::string_view ROWS[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    constexpr std::uint8_t ROW_STARTS[] = {16, 30, 44};
    const char lower = ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
    for (std::size_t row = 0; row < std::size(ROWS); ++row) {
        if (const std::size_t at = ROWS[row].find(lower); at != std::string_view::npos) {
            return static_cast<std::uint8_t>(ROW_STARTS[row] + at);
        }
    }
    if (ch >= '1' && ch <= '9') {
        return static_cast<std::uint8_t>(120 + ch - '1');
    }
    switch (ch) {
        case '0':
            return 129;
        case '-':
            return 130;
        case '=':
            return 131;
        default:
            return 0;
    }
}

// The key bytes of function key `number` (1..12).
inline std::string function_key(int number) {
    if (number >= 11) {
        return extended_key(number == 11 ? scan::F11 : scan::F12);
    }
    return extended_key(static_cast<std::uint8_t>(scan::F1 + number - 1));
}

}  // namespace pc
