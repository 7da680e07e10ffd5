// docimage: turns a UTF-8 text file into the program's DocumentImage.
//
//   docimage [--binary OUT.bin] [--figures] SOURCE.txt
//
// --binary writes the image's bytes, --figures prints the image's figures; the program's
// content block is made of the image by contentblock. A source that breaks a limit of the image
// fails with "FILE:LINE:COL: what is wrong" on standard error, status 1, and no output written.
#include <cstdio>
#include <cstring>
#include <string>

#include "docimage/document_builder.h"
#include "tool_files.h"

namespace {

struct Options {
    std::string source;
    std::string binary_output;
    bool figures = false;
};

constexpr const char* USAGE = "usage: docimage [--binary OUT.bin] [--figures] SOURCE.txt\n";

bool parse_options(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--binary" && i + 1 < argc) {
            options.binary_output = argv[++i];
        } else if (arg == "--figures") {
            options.figures = true;
        } else if (!arg.starts_with("-") && options.source.empty()) {
            options.source = arg;
        } else {
            return false;
        }
    }
    return !options.source.empty();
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
    if (!parse_options(argc, argv, options)) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    std::string text;
    if (!tool_files::read_file(options.source, text)) {
        return 1;
    }
    const docimage::BuildResult result = docimage::build_document_image(text, options.source);
    for (const std::string& line : result.errors) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    for (const std::string& line : result.warnings) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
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
