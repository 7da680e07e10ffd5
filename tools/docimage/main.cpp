// docimage: turns a UTF-8 text file into the program's DocumentImage.
//
//   docimage [--binary OUT.bin] [--figures] SOURCE.txt
//
// --binary writes the image's bytes, --figures prints the image's figures; the program's
// content block is made of the image by contentblock. A source that breaks a limit of the image
// fails with "FILE:LINE:COL: what is wrong" on standard error, status 1, and no output written.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli.h"
#include "docimage/document_builder.h"
#include "tool_files.h"

namespace {

struct Options {
    std::string source;
    std::string binary_output;
    bool figures = false;
};

constexpr const char* SYNOPSIS =
    "usage: docimage [--binary OUT.bin] [--figures] SOURCE.txt\n"
    "\n"
    "Turns a UTF-8 text file into the program's document image.\n"
    "\n";

const std::vector<tool_cli::ToolOption<Options>>& option_table() {
    static const std::vector<tool_cli::ToolOption<Options>> table = {
        {"--binary", nullptr, "OUT.bin", "write the image's bytes",
         tool_cli::keep_value<&Options::binary_output>},
        {"--figures", nullptr, nullptr, "print the image's figures",
         tool_cli::set_flag<&Options::figures>},
    };
    return table;
}

const tool_cli::Tool& tool() {
    static const std::string usage = SYNOPSIS + tool_cli::options_usage(option_table());
    static const tool_cli::Tool tool = {"docimage", usage.c_str()};
    return tool;
}

// Nothing back when the tool goes on; else the status to exit with.
std::optional<int> parse_options(int argc, char** argv, Options& options) {
    const auto status = tool_cli::read_command_line(tool(), argc, argv, option_table(), options,
                                                    [&](const std::string& operand) {
                                                        if (!options.source.empty()) {
                                                            return tool_cli::unexpected(operand);
                                                        }
                                                        options.source = operand;
                                                        return std::string();
                                                    });
    if (!status && options.source.empty()) {
        return tool_cli::usage_error(tool(), "no source: give SOURCE.txt");
    }
    return status;
}

void print_figures(const docimage::ImageFigures& f) {
    std::printf(
        "lines %zu\nempty lines %zu\nlongest line %zu\ntable offset %zu\nbytes used %zu\n"
        "last line offset %zu\n",
        f.line_count, f.empty_lines, f.longest_line, f.table_offset, f.bytes_used,
        f.last_line_offset);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (const std::optional<int> status = parse_options(argc, argv, options)) {
        return *status;
    }
    std::string text;
    if (!tool_files::read_file(options.source, text)) {
        return 1;
    }
    const docimage::BuildResult result = docimage::build_document_image(text, options.source);
    tool_cli::print_lines(result.errors);
    tool_cli::print_lines(result.warnings);
    if (!result.ok()) {
        tool_files::remove_file(options.binary_output);
        return 1;
    }
    const std::string binary(result.image.begin(), result.image.end());
    if (!tool_files::write_file(options.binary_output, binary)) {
        return 1;
    }
    if (options.figures) {
        print_figures(result.figures);
    }
    return 0;
}
