// Key sets: NUL-terminated byte strings of acceptable codes. An ordinary set lists character
// codes, an extended set scan codes (written as the character of that code: "HP" is Up and
// Down). "a..z" holds a, z and every code strictly between them; the two dots of a range are
// no members. A dot in one of the last two positions, or one not followed by a dot, is a
// literal dot. All comparisons are on signed 8-bit values, so codes 128..255 lie below 0..127.
// Kept on purpose, strings and signed bytes both: every key set of the system is written this
// way, and read_key's filtering follows from them.
#pragma once

#include <cstdint>

#include "input/keys.h"

namespace qordox {

using KeySet = const char*;

// The 1-based position of the first element of `set` that matches the low 8 bits of `key`
// (a range reports the position of its first dot), or 0 when none does. Two dots at the very
// start of a set have no lower end and are taken as two literal dots.
std::int16_t key_in_set(KeyCode key, KeySet set);

}  // namespace qordox
