// The name the program was run under, for its messages: a reader made from qordox speaks as
// itself everywhere.
#pragma once

namespace pc::posix {

// Takes the last part of argv[0]; a missing or empty one leaves "qordox".
void set_program_name(const char* argv0);
const char* program_name();

}  // namespace pc::posix
