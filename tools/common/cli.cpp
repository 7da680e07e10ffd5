#include "cli.h"

#include <getopt.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace tool_cli {
namespace {

constexpr int LONG_OPTION_BASE = 256;  // getopt_long's value for known_options_[i] is this + i

constexpr std::size_t USAGE_HELP_COLUMN = 21;  // where an option's help starts in the usage
constexpr std::size_t USAGE_WIDTH = 79;        // the usage's lines are at most this wide

bool is_long(const KnownOption& known) {
    return std::string(known.name).starts_with("--");
}

// The letter of the option's short form ('o' for "-o"), or 0 when it has none.
char short_letter(const KnownOption& known) {
    const char* short_form = is_long(known) ? known.short_name : known.name;
    return short_form != nullptr ? short_form[1] : '\0';
}

// The option as written, before any "=VALUE".
std::string option_name(const std::string& token) {
    return token.substr(0, token.find('='));
}

// How many letters to change, add, remove or swap with their neighbour to turn `a` into `b`.
std::size_t edit_distance(const std::string& a, const std::string& b) {
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) {
        for (std::size_t j = 0; j <= b.size(); ++j) {
            if (i == 0 || j == 0) {
                d[i][j] = i + j;
                continue;
            }
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1,
                                d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        }
    }
    return d[a.size()][b.size()];
}

// The long option that a mistyped one most likely meant: the only one it begins, else the
// nearest within a letter or two (one for short words); "" when none is near.
std::string nearest_option(std::string typed, const std::vector<KnownOption>& known) {
    if (typed.size() > 2 && typed[0] == '-' && typed[1] != '-') {
        typed = "-" + typed;  // "-wrap" for "--wrap"
    }
    if (!typed.starts_with("--") || typed.size() < 3) {
        return "";
    }
    std::vector<std::string> begun;
    std::string nearest;
    std::size_t best = std::min<std::size_t>(2, (typed.size() - 2 + 2) / 3) + 1;
    for (const KnownOption& option : known) {
        if (!is_long(option)) {
            continue;
        }
        const std::string name = option.name;
        if (name.starts_with(typed)) {
            begun.push_back(name);
        }
        if (const std::size_t distance = edit_distance(typed, name); distance < best) {
            best = distance;
            nearest = name;
        }
    }
    return begun.size() == 1 ? begun.front() : nearest;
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
        }
        if (const char letter = short_letter(known); letter != '\0') {
            short_options += std::string(1, letter) + (known.takes_value ? ":" : "");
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
    std::string given;
    if (got >= LONG_OPTION_BASE) {
        known = &known_options_[static_cast<std::size_t>(got - LONG_OPTION_BASE)];
        given = known->name;
        if (option_name(token) != known->name) {
            known = nullptr;  // an abbreviation, which getopt_long would take
        }
    } else if (got != '?') {
        for (const KnownOption& option : known_options_) {
            if (short_letter(option) == got) {
                known = &option;
                given = std::string("-") + static_cast<char>(got);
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
        if (const std::string meant = nearest_option(option_name(token), known_options_);
            !meant.empty()) {
            argument.error += "; did you mean " + meant + "?";
        }
        return argument;
    }
    argument.kind = Argument::Kind::option;
    argument.text = given;
    argument.option = static_cast<std::size_t>(known - known_options_.data());
    argument.value = known->takes_value && ::optarg != nullptr ? ::optarg : "";
    return argument;
}

std::size_t ArgumentReader::remaining() const {
    return args_.size() - static_cast<std::size_t>(index_);
}

std::string ArgumentReader::take() {
    return remaining() > 0 ? args_[index_++] : "";
}

std::string option_usage(const char* name, const char* short_name, const char* value,
                         const char* help) {
    std::string left = std::string("  ") + name;
    if (short_name != nullptr) {
        left += std::string(", ") + short_name;
    }
    if (value != nullptr) {
        left += std::string(" ") + value;
    }
    std::string lines;
    if (left.size() + 2 > USAGE_HELP_COLUMN) {  // too long to share a line with its help
        lines = left + "\n";
        left.clear();
    }
    // The help's words, folded at spaces to the usage's width.
    std::string line = left;
    line.resize(USAGE_HELP_COLUMN, ' ');
    std::size_t words = 0;
    std::istringstream text(help);
    for (std::string word; text >> word; ++words) {
        if (words > 0 && line.size() + 1 + word.size() > USAGE_WIDTH) {
            lines += line + "\n";
            line.assign(USAGE_HELP_COLUMN, ' ');
            words = 0;
        }
        line += (words > 0 ? " " : "") + word;
    }
    lines += line + "\n";
    return lines;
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
