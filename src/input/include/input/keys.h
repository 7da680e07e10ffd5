// Key codes: an ordinary key is its character code (1..255, code page 437); an extended key,
// which the keyboard delivers as 0 and a scan code, is 100 + its scan code.
#pragma once

#include <cstdint>

#include "platform/scan_codes.h"

namespace qordox {

using KeyCode = std::int16_t;

// An extended key's code from its scan code.
inline constexpr KeyCode EXTENDED_KEY_BASE = 100;

// The key code of the extended key with `scan_code`.
constexpr KeyCode extended_key_code(std::uint8_t scan_code) {
    return static_cast<KeyCode>(EXTENDED_KEY_BASE + scan_code);
}

inline constexpr KeyCode KEY_BACKSPACE = pc::KEY_BACKSPACE_BYTE;
inline constexpr KeyCode KEY_ENTER = pc::KEY_ENTER_BYTE;
inline constexpr KeyCode KEY_CTRL_X = pc::KEY_CTRL_X_BYTE;
inline constexpr KeyCode KEY_ESC = pc::KEY_ESC_BYTE;
inline constexpr KeyCode KEY_SLASH = '/';
// An extended key set writes a key by its scan code as a character: F1 is ';' (59).
inline constexpr KeyCode KEY_F1 = extended_key_code(pc::scan::F1);
inline constexpr KeyCode KEY_F2 = extended_key_code(pc::scan::F2);
inline constexpr KeyCode KEY_F3 = extended_key_code(pc::scan::F3);
inline constexpr KeyCode KEY_F4 = extended_key_code(pc::scan::F4);
inline constexpr KeyCode KEY_F5 = extended_key_code(pc::scan::F5);
inline constexpr KeyCode KEY_F6 = extended_key_code(pc::scan::F6);
inline constexpr KeyCode KEY_HOME = extended_key_code(pc::scan::HOME);
inline constexpr KeyCode KEY_UP = extended_key_code(pc::scan::UP);
inline constexpr KeyCode KEY_PGUP = extended_key_code(pc::scan::PGUP);
inline constexpr KeyCode KEY_LEFT = extended_key_code(pc::scan::LEFT);
inline constexpr KeyCode KEY_RIGHT = extended_key_code(pc::scan::RIGHT);
inline constexpr KeyCode KEY_END = extended_key_code(pc::scan::END);
inline constexpr KeyCode KEY_DOWN = extended_key_code(pc::scan::DOWN);
inline constexpr KeyCode KEY_PGDN = extended_key_code(pc::scan::PGDN);
inline constexpr KeyCode KEY_DEL = extended_key_code(pc::scan::DEL);

// The table stays the PC's: these are the values the document's key sets are written with.
static_assert(KEY_F1 == 159 && KEY_HOME == 171 && KEY_PGDN == 181 && KEY_DEL == 183);

}  // namespace qordox
