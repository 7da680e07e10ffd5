// qordox-make: makes a reader from a text, two pieces of ANSI art and a farewell line, by
// writing a new content block into a copy of a built qordox. No compiler is needed.
#include "cli.h"
#include "qordox_make/commands.h"
#include "qordox_make/options.h"

int main(int argc, char** argv) {
    using namespace qordox_make;
    const tool_cli::Tool tool = {"qordox-make", usage_text()};
    const ParsedOptions parsed = parse_options(argc, argv);
    if (!parsed.ok()) {
        return tool_cli::usage_error(tool, parsed.error);
    }
    const Options& options = parsed.options;
    switch (options.mode) {
        case Mode::help:
            return tool_cli::print_help(tool);
        case Mode::version:
            return tool_cli::print_version(tool);
        case Mode::make:
            return make_reader(options);
        case Mode::check:
            return check_inputs(options);
        case Mode::extract:
            return extract_reader(options);
        case Mode::preview:
            return preview_reader(options);
    }
    return 1;
}
