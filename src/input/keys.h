// Key codes: an ordinary key is its character code (1..255, code page 437); an extended key,
// which the keyboard delivers as 0 and a scan code, is 100 + its scan code.
#pragma once

#include <cstdint>

namespace qordox {

using KeyCode = std::int16_t;

// An extended key's code from its scan code.
inline constexpr KeyCode EXTENDED_KEY_BASE = 100;

inline constexpr KeyCode KEY_BACKSPACE = 8;
inline constexpr KeyCode KEY_ENTER = 13;
inline constexpr KeyCode KEY_CTRL_X = 24;
inline constexpr KeyCode KEY_ESC = 27;
inline constexpr KeyCode KEY_F1 = 159;     // scan code 59, written ';' in an extended set
inline constexpr KeyCode KEY_F2 = 160;     // 60 '<'
inline constexpr KeyCode KEY_F3 = 161;     // 61 '='
inline constexpr KeyCode KEY_F4 = 162;     // 62 '>'
inline constexpr KeyCode KEY_F5 = 163;     // 63 '?'
inline constexpr KeyCode KEY_F6 = 164;     // 64 '@'
inline constexpr KeyCode KEY_HOME = 171;   // 71 'G'
inline constexpr KeyCode KEY_UP = 172;     // 72 'H'
inline constexpr KeyCode KEY_PGUP = 173;   // 73 'I'
inline constexpr KeyCode KEY_LEFT = 175;   // 75 'K'
inline constexpr KeyCode KEY_RIGHT = 177;  // 77 'M'
inline constexpr KeyCode KEY_END = 179;    // 79 'O'
inline constexpr KeyCode KEY_DOWN = 180;   // 80 'P'
inline constexpr KeyCode KEY_PGDN = 181;   // 81 'Q'
inline constexpr KeyCode KEY_DEL = 183;    // 83 'S'

}  // namespace qordox
