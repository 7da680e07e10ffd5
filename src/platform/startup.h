// The program's entry point. The platform's start-up code constructs the static objects, calls
// it, and ends the program with its result as the exit status. The program linked with the
// platform defines it.
#pragma once

#include <cstdint>

namespace qordox {
std::int16_t main();
}
