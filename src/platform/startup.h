// The program's entry point and its start-up check. The platform's start-up code constructs
// the static objects, asks content_damage, calls main, and ends the program with its result as
// the exit status. The program linked with the platform defines both.
#pragma once

#include <cstdint>

namespace qordox {

std::int16_t main();

// Null when the program's content holds; else a short reason ("checksum mismatch"), on which
// the start-up writes one line on standard error and ends with status 1 before it takes the
// terminal. The reason stays valid until the next call.
const char* content_damage();

}  // namespace qordox
