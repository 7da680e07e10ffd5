// One command line for the build-time tools and qordox-make, on getopt_long: long options
// given in full ("--text", no abbreviations), a value after a space or an '=', operands
// anywhere, "--" ending the options. --help prints the tool's usage, --version its name and
// the project's version. A usage error is told as "TOOL: what is wrong" with a hint to
// --help, and the tool exits with status 2.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tool_cli {

inline constexpr int USAGE_ERROR_STATUS = 2;

struct Tool {
    const char* name;   // the program's name, the prefix of its own messages: "docimage: "
    const char* usage;  // what --help prints
};

// An option the tool takes: "--binary" or a single letter, "-o"; a long option may have a
// short form too ("--output" and "-o").
struct KnownOption {
    const char* name;  // with its dashes
    bool takes_value;
    const char* short_name = nullptr;
};

// One argument as read: an option with its value (if it takes one), an operand, or an error.
struct Argument {
    enum class Kind { option, operand, error };
    Kind kind = Kind::error;
    std::string text;        // the option's name as declared and as given ("-o"), or the operand
    std::string value;       // an option's value
    std::string error;       // a usage error, one line
    std::size_t option = 0;  // which of the known options it is, by its place in their list
};

// One row of a tool's option table, from which come the usage's lines, the known options of
// the reader and the handling: an option is handled by its own row's function and no other.
template <class Handle>
struct TableOption {
    const char* name;        // "--output"
    const char* short_name;  // "-o", or nullptr
    const char* value;       // the value as the usage names it ("FILE"); nullptr for a flag
    const char* help;        // the usage's text for it, folded to the usage's width
    Handle handle;
    bool values_by_hand = false;  // `value` names values that the handler takes itself
};

// The usage's lines for one option: "  --output, -o OUT   the reader to write", its help
// folded at spaces to 79 columns.
std::string option_usage(const char* name, const char* short_name, const char* value,
                         const char* help);

template <class Handle>
std::string options_usage(const std::vector<TableOption<Handle>>& table) {
    std::string lines;
    for (const TableOption<Handle>& row : table) {
        lines += option_usage(row.name, row.short_name, row.value, row.help);
    }
    return lines;
}

template <class Handle>
std::vector<KnownOption> known_options(const std::vector<TableOption<Handle>>& table) {
    std::vector<KnownOption> known;
    for (const TableOption<Handle>& row : table) {
        known.push_back({row.name, row.value != nullptr && !row.values_by_hand, row.short_name});
    }
    return known;
}

// Reads a command line argument by argument, in order.
class ArgumentReader {
  public:
    ArgumentReader(int argc, const char* const* argv, std::vector<KnownOption> known_options);
    // The next argument; none at the end.
    std::optional<Argument> next();
    // How many arguments are left, and the next one whatever it is (for an option with two
    // values); take() is "" at the end.
    std::size_t remaining() const;
    std::string take();

  private:
    Argument read_option(int got, int first);
    std::vector<std::string> args_;  // argv[0] included, as getopt counts
    std::vector<KnownOption> known_options_;
    std::vector<char*> argv_;
    int index_ = 1;
    bool options_ended_ = false;
};

// "unexpected argument 'ARG'", for an operand the tool does not take.
std::string unexpected(const std::string& operand);

// "TOOL: MESSAGE" on standard error.
void print_error(const Tool& tool, const std::string& message);
// Each line on standard error as it is: the errors and warnings that name their own place
// ("FILE:LINE:COL: what is wrong").
void print_lines(const std::vector<std::string>& lines);
// A usage error told with the hint to --help; returns USAGE_ERROR_STATUS.
int usage_error(const Tool& tool, const std::string& message);
// --help and --version on standard output; each returns 0, the status to exit with.
int print_help(const Tool& tool);
int print_version(const Tool& tool);

// Reads the whole command line of a small tool: each option and operand goes to `accept`,
// which gives back a usage error or "". --help and --version are answered here. Nothing back
// means the tool goes on; else the status to exit with, after the usage error was told.
std::optional<int> read_command_line(const Tool& tool, int argc, const char* const* argv,
                                     std::vector<KnownOption> known_options,
                                     const std::function<std::string(const Argument&)>& accept);

// A small tool's option: its handler sets the option's value in the tool's settings and
// gives back a usage error or "".
template <class Settings>
using ToolOption = TableOption<std::string (*)(Settings&, const std::string& value)>;

// Handlers for the common rows: the value kept as it is in the settings' member `slot`, and a
// flag that sets its member.
template <auto slot, class Settings>
std::string keep_value(Settings& settings, const std::string& value) {
    settings.*slot = value;
    return "";
}
template <auto slot, class Settings>
std::string set_flag(Settings& settings, const std::string&) {
    settings.*slot = true;
    return "";
}

// The same, from the tool's option table: each option goes to its row's handler and each
// operand to `operand`.
template <class Settings>
std::optional<int> read_command_line(
    const Tool& tool, int argc, const char* const* argv,
    const std::vector<ToolOption<Settings>>& table, Settings& settings,
    const std::function<std::string(const std::string&)>& operand) {
    return read_command_line(tool, argc, argv, known_options(table), [&](const Argument& argument) {
        return argument.kind == Argument::Kind::operand
                   ? operand(argument.text)
                   : table[argument.option].handle(settings, argument.value);
    });
}

}  // namespace tool_cli
