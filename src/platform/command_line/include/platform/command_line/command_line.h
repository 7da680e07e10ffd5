// The reader's command line, the same on every host that has one, in the GNU manner: --help and
// --version (each may be shortened to a prefix), each alone, answer on standard output and end
// the program; any other argument, or any argument beside them, is an error on standard error
// with a hint, status 2. With no argument, or "--" alone, the program runs. The errors are
// worded as GNU getopt_long words them.
//
// Pure: the host gives the arguments and what it says of itself, and writes the answer.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pc::command_line {

inline constexpr int BAD_ARGUMENT_STATUS = 2;

// What a host says of itself in the help and the version, each piece whole lines ending in
// "\n" unless told otherwise.
struct HostTexts {
    std::string_view screen;         // where the screen shows, in a phrase: "terminal"
    std::string_view printing_keys;  // the viewer's keys from "F2 prints to", on a new line
    std::string_view screen_needs;   // what the screen needs, a paragraph
    std::string_view exit_statuses;  // "Exit status: ...", a paragraph
    std::string_view more;           // where to read the whole of it; may be empty
    // The version's line on printing after "Printing support: ", asked for only then.
    std::string (*printing_support)();
};

struct Answer {
    int status = 0;
    std::string out;  // for standard output
    std::string err;  // for standard error
};

// `name`: the name the program was run under; `args`: the arguments after its own name.
// Nothing when the program is to run.
std::optional<Answer> answer(std::string_view name, std::span<const std::string> args,
                             const HostTexts& host);

}  // namespace pc::command_line
