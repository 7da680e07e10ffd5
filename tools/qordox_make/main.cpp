// qordox-make: makes a reader from a text, two pieces of ANSI art and a farewell line, by
// writing a new content block into a copy of a built qordox. No compiler is needed.
#include <cstdio>

#include "qordox_make/commands.h"
#include "qordox_make/options.h"

int main(int argc, char** argv) {
    using namespace qordox_make;
    const ParsedOptions parsed = parse_options(argc, argv);
    if (!parsed.ok()) {
        std::fprintf(stderr, "qordox-make: %s\nTry 'qordox-make --help' for more information.\n",
                     parsed.error.c_str());
        return 2;
    }
    const Options& options = parsed.options;
    switch (options.mode) {
        case Mode::help:
            std::fputs(usage_text(), stdout);
            return 0;
        case Mode::version:
            std::printf("qordox-make %s\n", PROJECT_VERSION);
            return 0;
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
