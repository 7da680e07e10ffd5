// The system's one fatal sequence: clear the console window, show the normal cursor, write the
// message to standard output with no line end, end the program with status 255.
#pragma once

namespace qordox {

inline constexpr const char* MESSAGE_NO_MEMORY = "ERROR: Not enuff memory!";
inline constexpr const char* MESSAGE_NO_SLOT = "ERROR: Unknown error!";

[[noreturn]] void fatal_error(const char* message);

}  // namespace qordox
