// The program's command line, read before the terminal is taken, in the GNU manner: --help
// and --version, each alone, answer on standard output and end the program; any other
// argument, or any argument beside them, is an error on standard error with a hint, status 2.
// With no argument the program runs as usual. Messages use posix::program_name().
#pragma once

#include <optional>

namespace pc::terminal {

// The exit status to end with at once, or nothing when the program is to run.
std::optional<int> handle_command_line(int argc, char** argv);

}  // namespace pc::terminal
