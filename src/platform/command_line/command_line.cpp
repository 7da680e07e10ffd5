#include "platform/command_line/command_line.h"

#include <array>
#include <initializer_list>

namespace pc::command_line {
namespace {

constexpr std::array<std::string_view, 2> LONG_OPTIONS{"help", "version"};
enum class Request { help, version, run, bad };

struct Parsed {
    Request request;
    std::string error;  // for a bad one: the message without the name
};

// The pieces one after the other. Appended, for "literal" + std::string draws a false warning
// from mingw's g++ 12 (GCC bug 105329).
std::string join(std::initializer_list<std::string_view> pieces) {
    std::string out;
    for (const std::string_view piece : pieces) {
        out.append(piece);
    }
    return out;
}

// `prefix` and `text` in single quotes.
std::string quoted(std::string_view text, std::string_view prefix = {}) {
    return join({"'", prefix, text, "'"});
}

// One long option, "--" and the rest of `arg`: its name, or a prefix of just one of them.
Parsed long_option(std::string_view arg) {
    const std::string_view rest = arg.substr(2);
    const std::size_t equals = rest.find('=');
    const std::string_view given = rest.substr(0, equals);
    std::string_view found;
    int matches = 0;
    for (const std::string_view name : LONG_OPTIONS) {
        if (name == given) {
            found = name;
            matches = 1;
            break;
        }
        if (name.starts_with(given)) {
            found = name;
            ++matches;
        }
    }
    if (matches == 0) {
        return {Request::bad, join({"unrecognized option ", quoted(arg)})};
    }
    if (matches > 1) {
        std::string error = join({"option ", quoted(arg), " is ambiguous; possibilities:"});
        for (const std::string_view name : LONG_OPTIONS) {
            if (name.starts_with(given)) {
                error += join({" ", quoted(name, "--")});
            }
        }
        return {Request::bad, error};
    }
    if (equals != std::string_view::npos) {
        return {Request::bad, join({"option ", quoted(found, "--"), " doesn't allow an argument"})};
    }
    return {found == "help" ? Request::help : Request::version, {}};
}

// An option stands alone, and "--" alone ends the options and runs the program: anything
// after either is an error, as is an argument that is not an option.
Parsed parse(std::span<const std::string> args) {
    const std::string_view first = args.front();
    Parsed parsed{Request::run, {}};
    if (first.starts_with("--") && first.size() > 2) {
        parsed = long_option(first);
    } else if (first.size() > 1 && first[0] == '-' && first != "--") {
        return {Request::bad, join({"invalid option -- ", quoted(first.substr(1, 1))})};
    } else if (first != "--") {
        return {Request::bad, join({"unexpected argument ", quoted(first)})};
    }
    if (parsed.request != Request::bad && args.size() > 1) {
        return {Request::bad, join({"unexpected argument ", quoted(args[1])})};
    }
    return parsed;
}

std::string help(std::string_view name, const HostTexts& host) {
    std::string text =
        join({"Usage: ", name, " [OPTION]\n",
              "Show the built-in document on an 80x25 colour text screen in this ", host.screen});
    text +=
        ".\n"
        "\n"
        "With no option, a menu offers to read the document in the viewer or to write\n"
        "it to the file ASCII.DOX in the current directory.\n"
        "\n"
        "      --help     display this help and exit\n"
        "      --version  output version information and whether printing can work\n"
        "\n"
        "In the menu, Up and Down choose, Enter runs the item and Esc leaves. In the\n"
        "viewer, arrows, PgUp, PgDn, Home and End move, F1 or / searches, F2 prints to\n";
    text += host.printing_keys;
    text += "\n";
    text += host.screen_needs;
    text += "\n";
    text += host.exit_statuses;
    if (!host.more.empty()) {
        text += "\n";
        text += host.more;
    }
    return text;
}

std::string version(std::string_view name, const HostTexts& host) {
    // A reader made from qordox says what it was made from.
    std::string text = name == "qordox" ? join({"qordox ", PROJECT_VERSION "\n"})
                                        : join({name, " (qordox) ", PROJECT_VERSION "\n"});
    text += join({"Printing support: ", host.printing_support(), "\n"});
    text +=
        "License: MIT <https://opensource.org/licenses/MIT>.\n"
        "This is free software: you are free to change and redistribute it.\n"
        "There is NO WARRANTY, to the extent permitted by law.\n";
    return text;
}

}  // namespace

std::optional<Answer> answer(std::string_view name, std::span<const std::string> args,
                             const HostTexts& host) {
    if (args.empty()) {
        return std::nullopt;
    }
    const Parsed parsed = parse(args);
    switch (parsed.request) {
        case Request::run:
            return std::nullopt;
        case Request::help:
            return Answer{0, help(name, host), {}};
        case Request::version:
            return Answer{0, version(name, host), {}};
        case Request::bad:
            break;
    }
    return Answer{
        BAD_ARGUMENT_STATUS,
        {},
        join({name, ": ", parsed.error, "\nTry '", name, " --help' for more information.\n"})};
}

}  // namespace pc::command_line
