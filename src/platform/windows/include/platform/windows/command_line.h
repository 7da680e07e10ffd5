// The Windows reader's command line, read before the console is taken: the terminal reader's
// options, texts and exit statuses (platform/command_line/), under the program file's name.
// The answer goes to the standard handles: to the console the program was started from as
// text, or as UTF-8 bytes with CR LF line ends where they are redirected.
#pragma once

#include <optional>

namespace pc::windows {

// The exit status to end with at once, or nothing when the program is to run.
std::optional<int> handle_command_line();

}  // namespace pc::windows
