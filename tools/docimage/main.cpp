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

#include "cli.h"
#include "docimage/document_builder.h"
#include "tool_files.h"

namespace {

struct Options {
    std::string source;
    std::string binary_output;
    bool figures = false;
};

constexpr tool_cli::Tool TOOL = {
    "docimage",
    "usage: docimage [--binary OUT.bin] [--figures] SOURCE.txt\n"
    "\n"
    "Turns a UTF-8 text file into the program's document image: --binary writes its bytes,\n"
    "--figures prints its figures.\n"};

// Nothing back when the tool goes on; else the status to exit with.
std::optional<int> parse_options(int argc, char** argv, Options& options) {
    const auto status =
        tool_cli::read_command_line(TOOL, argc, argv, {{"--binary", true}, {"--figures", false}},
                                    [&](const tool_cli::Argument& argument) -> std::string {
                                        if (argument.kind == tool_cli::Argument::Kind::operand) {
                                            if (!options.source.empty()) {
                                                return tool_cli::unexpected(argument.text);
                                            }
                                            options.source = argument.text;
                                        } else if (argument.text == "--binary") {
                                            options.binary_output = argument.value;
                                        } else {
                                            options.figures = true;
                                        }
                                        return "";
                                    });
    if (!status && options.source.empty()) {
        return tool_cli::usage_error(TOOL, "no source: give SOURCE.txt");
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
