// The program's command line, read before the terminal is taken (platform/command_line/, as
// the Windows reader reads it), answered on standard output and standard error. Messages use
// posix::program_name().
#pragma once

#include <optional>

namespace pc::terminal {

// The exit status to end with at once, or nothing when the program is to run.
std::optional<int> handle_command_line(int argc, char** argv);

}  // namespace pc::terminal
