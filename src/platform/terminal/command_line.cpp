#include "platform/terminal/command_line.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/command_line/command_line.h"
#include "platform/posix/program_name.h"
#include "platform/posix/stdout_failure.h"
#include "platform/terminal/cups_library.h"

namespace pc::terminal {
namespace {

std::string printing_support() {
    const CupsLoad& cups = load_cups();
    if (cups.functions != nullptr) {
        return std::string(CUPS_SONAME) + " loaded";
    }
    return "unavailable (" + cups.error + ")";
}

constexpr command_line::HostTexts TERMINAL{
    .screen = "terminal",
    .printing_keys =
        "the default CUPS destination (LPDEST or PRINTER name another; Ctrl-X aborts)\n"
        "and Esc goes back to the menu.\n",
    .screen_needs =
        "The terminal must be at least 80x25; 24-bit colour is used when COLORTERM\n"
        "is truecolor or 24bit.\n",
    .exit_statuses =
        "Exit status: 0 after the usual end, 1 when there is no usable terminal or the\n"
        "content is damaged, 2 for a bad argument, 255 after a fatal error.\n",
    .more = "The manual page qordox(1) has the whole of it.\n",
    .printing_support = printing_support,
};

}  // namespace

std::optional<int> handle_command_line(int argc, char** argv) {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    // A reader made from this program may have another name: messages use the name it was run
    // by.
    const auto answer = command_line::answer(posix::program_name(), args, TERMINAL);
    if (!answer) {
        return std::nullopt;
    }
    std::fputs(answer->err.c_str(), stderr);
    if (answer->out.empty()) {
        return answer->status;
    }
    // The answer must have reached standard output whole (a full disk, a closed pipe).
    std::fputs(answer->out.c_str(), stdout);
    if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) {
        return answer->status;
    }
    return posix::tell_stdout_failed(errno);
}

}  // namespace pc::terminal
