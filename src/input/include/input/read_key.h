// Filtered key reading over the keyboard's read of one key byte.
#pragma once

#include <cstdint>

#include "input/key_set.h"
#include "input/keys.h"

namespace qordox {

// Waits for a key that its set accepts and returns its KeyCode; every other key is consumed
// and dropped (an extended key always whole, both bytes). An ordinary key is tested against
// `ordinary`; an extended key's scan code (not 100 + scan code) against `extended`. When
// `fold` is set, a..z become capitals before the test and are returned as capitals.
KeyCode read_key(KeySet ordinary, KeySet extended, bool fold);

// A key as read_key takes it, and whether it came as an extended key: a character from 128 up
// and an extended key can have the same KeyCode (character 164, ñ, and F6 are both 164).
struct KeyPress {
    KeyCode code;
    bool extended;
};

// read_key, telling the kind of the key it returns.
KeyPress read_key_press(KeySet ordinary, KeySet extended, bool fold);

}  // namespace qordox
