#include "platform/terminal/command_line.h"

#include <getopt.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/posix/program_name.h"
#include "platform/posix/stdout_failure.h"
#include "platform/terminal/cups_library.h"

namespace pc::terminal {
namespace {

constexpr int EXIT_BAD_ARGUMENT = 2;

enum Option { HELP = 1, VERSION };

constexpr option LONG_OPTIONS[] = {
    {"help", no_argument, nullptr, HELP},
    {"version", no_argument, nullptr, VERSION},
    {nullptr, 0, nullptr, 0},
};

void print_help(const std::string& name) {
    std::printf(
        "Usage: %s [OPTION]\n"
        "Show the built-in document on an 80x25 colour text screen in this terminal.\n"
        "\n"
        "With no option, a menu offers to read the document in the viewer or to write\n"
        "it to the file ASCII.DOX in the current directory.\n"
        "\n"
        "      --help     display this help and exit\n"
        "      --version  output version information and whether printing can work\n"
        "\n"
        "In the menu, Up and Down choose, Enter runs the item and Esc leaves. In the\n"
        "viewer, the arrows, PgUp, PgDn, Home and End move, F1 searches, F2 prints to\n"
        "the default CUPS destination (LPDEST or PRINTER name another; Ctrl-X aborts)\n"
        "and Esc goes back to the menu.\n"
        "\n"
        "The terminal must be at least 80x25; 24-bit colour is used when COLORTERM\n"
        "is truecolor or 24bit.\n"
        "\n"
        "Exit status: 0 after the usual end, 1 when there is no usable terminal or the\n"
        "content is damaged, 2 for a bad argument, 255 after a fatal error.\n"
        "\n"
        "The manual page qordox(1) has the whole of it.\n",
        name.c_str());
}

void print_version(const std::string& name) {
    // A reader made from qordox says what it was made from.
    if (name == "qordox") {
        std::printf("qordox %s\n", PROJECT_VERSION);
    } else {
        std::printf("%s (qordox) %s\n", name.c_str(), PROJECT_VERSION);
    }
    const CupsLoad& cups = load_cups();
    if (cups.functions != nullptr) {
        std::printf("Printing support: %s loaded\n", CUPS_SONAME);
    } else {
        std::printf("Printing support: unavailable (%s)\n", cups.error.c_str());
    }
    std::printf(
        "License: MIT <https://opensource.org/licenses/MIT>.\n"
        "This is free software: you are free to change and redistribute it.\n"
        "There is NO WARRANTY, to the extent permitted by law.\n");
}

// The answer must have reached standard output whole (a full disk, a closed pipe).
int finish_output() {
    if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) {
        return 0;
    }
    return posix::tell_stdout_failed(errno);
}

int bad_argument(const std::string& name) {
    std::fprintf(stderr, "Try '%s --help' for more information.\n", name.c_str());
    return EXIT_BAD_ARGUMENT;
}

}  // namespace

std::optional<int> handle_command_line(int argc, char** argv) {
    if (argc <= 1) {
        return std::nullopt;
    }
    // A reader made from this program may have another name: messages use the name it was run
    // by. getopt_long reports a bad option itself, under the first argument's name.
    std::string name = posix::program_name();
    std::vector<char*> arguments(argv, argv + argc);
    arguments[0] = name.data();
    opterr = 1;
    const int option = getopt_long(argc, arguments.data(), "+", LONG_OPTIONS, nullptr);
    if (option != HELP && option != VERSION && option != -1) {
        return bad_argument(name);
    }
    // An option stands alone, and "--" alone ends the options and runs the program: anything
    // after either is an error.
    if (optind < argc) {
        std::fprintf(stderr, "%s: unexpected argument '%s'\n", name.c_str(), arguments[optind]);
        return bad_argument(name);
    }
    if (option == HELP) {
        print_help(name);
        return finish_output();
    }
    if (option == VERSION) {
        print_version(name);
        return finish_output();
    }
    return std::nullopt;
}

}  // namespace pc::terminal
