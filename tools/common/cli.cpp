#include "cli.h"

#include <getopt.h>

#include <cstdio>

namespace tool_cli {
namespace {

constexpr int LONG_OPTION_BASE = 256;  // getopt_long's value for known_options_[i] is this + i

bool is_long(const KnownOption& known) {
    return std::string(known.name).starts_with("--");
}

// The option as written, before any "=VALUE".
std::string option_name(const std::string& token) {
    return token.substr(0, token.find('='));
}

}  // namespace

ArgumentReader::ArgumentReader(int argc, const char* const* argv,
                               std::vector<KnownOption> known_options)
    : args_(argv, argv + argc), known_options_(std::move(known_options)) {
    for (std::string& arg : args_) {
        argv_.push_back(arg.data());
    }
    argv_.push_back(nullptr);
}

std::optional<Argument> ArgumentReader::next() {
    if (index_ >= static_cast<int>(args_.size())) {
        return std::nullopt;
    }
    if (options_ended_) {
        return Argument{Argument::Kind::operand, args_[index_++], "", ""};
    }
    std::string short_options = "+:";  // in order, no permutation; ':' tells a missing value
    std::vector<option> long_options;
    for (std::size_t i = 0; i < known_options_.size(); ++i) {
        const KnownOption& known = known_options_[i];
        if (is_long(known)) {
            long_options.push_back({known.name + 2,
                                    known.takes_value ? required_argument : no_argument, nullptr,
                                    LONG_OPTION_BASE + static_cast<int>(i)});
        } else {
            short_options += std::string(1, known.name[1]) + (known.takes_value ? ":" : "");
        }
    }
    long_options.push_back({nullptr, 0, nullptr, 0});

    const int first = index_;
    // optind 0 makes getopt start afresh (another reader may have used it); afterwards it
    // goes on from where this reader stands.
    ::optind = first == 1 ? 0 : first;
    ::opterr = 0;
    const int got = getopt_long(static_cast<int>(args_.size()), argv_.data(), short_options.c_str(),
                                long_options.data(), nullptr);
    if (got != -1) {
        return read_option(got, first);
    }
    if (::optind > first) {  // "--": what follows is operands only
        options_ended_ = true;
        index_ = ::optind;
        return next();
    }
    return Argument{Argument::Kind::operand, args_[index_++], "", ""};
}

Argument ArgumentReader::read_option(int got, int first) {
    const std::string token = args_[first];
    index_ = ::optind;
    Argument argument;
    if (got == ':') {
        argument.error = "option '" + option_name(token) + "' needs a value";
        return argument;
    }
    const KnownOption* known = nullptr;
    if (got >= LONG_OPTION_BASE) {
        known = &known_options_[static_cast<std::size_t>(got - LONG_OPTION_BASE)];
        if (option_name(token) != known->name) {
            known = nullptr;  // an abbreviation, which getopt_long would take
        }
    } else if (got != '?') {
        for (const KnownOption& option : known_options_) {
            if (!is_long(option) && option.name[1] == got) {
                known = &option;
            }
        }
    }
    if (known == nullptr) {
        for (const KnownOption& option : known_options_) {
            if (!option.takes_value && is_long(option) &&
                token.starts_with(std::string(option.name) + "=")) {
                argument.error = "option '" + std::string(option.name) + "' takes no value";
                return argument;
            }
        }
        argument.error = "unknown option '" + token + "'";
        return argument;
    }
    argument.kind = Argument::Kind::option;
    argument.text = known->name;
    argument.value = known->takes_value && ::optarg != nullptr ? ::optarg : "";
    return argument;
}

std::size_t ArgumentReader::remaining() const {
    return args_.size() - static_cast<std::size_t>(index_);
}

std::string ArgumentReader::take() {
    return remaining() > 0 ? args_[index_++] : "";
}

std::string unexpected(const std::string& operand) {
    return "unexpected argument '" + operand + "'";
}

void print_error(const Tool& tool, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", tool.name, message.c_str());
}

void print_lines(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

int usage_error(const Tool& tool, const std::string& message) {
    print_error(tool, message);
    std::fprintf(stderr, "Try '%s --help' for more information.\n", tool.name);
    return USAGE_ERROR_STATUS;
}

int print_help(const Tool& tool) {
    std::fputs(tool.usage, stdout);
    return 0;
}

int print_version(const Tool& tool) {
    std::printf("%s %s\n", tool.name, PROJECT_VERSION);
    return 0;
}

std::optional<int> read_command_line(const Tool& tool, int argc, const char* const* argv,
                                     std::vector<KnownOption> known_options,
                                     const std::function<std::string(const Argument&)>& accept) {
    known_options.push_back({"--help", false});
    known_options.push_back({"--version", false});
    ArgumentReader reader(argc, argv, std::move(known_options));
    while (const std::optional<Argument> argument = reader.next()) {
        if (argument->kind == Argument::Kind::error) {
            return usage_error(tool, argument->error);
        }
        if (argument->kind == Argument::Kind::option && argument->text == "--help") {
            return print_help(tool);
        }
        if (argument->kind == Argument::Kind::option && argument->text == "--version") {
            return print_version(tool);
        }
        if (const std::string error = accept(*argument); !error.empty()) {
            return usage_error(tool, error);
        }
    }
    return std::nullopt;
}

}  // namespace tool_cli
