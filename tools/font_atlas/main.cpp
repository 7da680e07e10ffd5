// font_atlas: builds the browser screen's code page 437 glyph atlas from console fonts, and
// its 16 colours from the terminal hosts' VGA palette.
//
//   font_atlas --js OUT.js [--palette-js PALETTE.js] FONT.psf [FONT.psf ...]
//
// Each code takes its glyph from the first font that has it. A code no font covers fails the
// build with a list of the missing codes on standard error and status 1.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli.h"
#include "font_atlas/atlas.h"
#include "font_atlas/palette_script.h"
#include "font_atlas/psf_font.h"
#include "tool_files.h"

namespace {

constexpr const char* SYNOPSIS =
    "usage: font_atlas --js OUT.js [--palette-js PALETTE.js] FONT.psf [FONT.psf ...]\n"
    "\n"
    "Writes the browser screen's code page 437 glyph atlas as a script, each code's glyph\n"
    "from the first font that has it.\n"
    "\n";

struct Options {
    std::string output;
    std::string palette_output;
    std::vector<std::string> fonts;
};

const std::vector<tool_cli::ToolOption<Options>>& option_table() {
    static const std::vector<tool_cli::ToolOption<Options>> table = {
        {"--js", nullptr, "OUT.js", "write the glyph atlas as this script",
         tool_cli::keep_value<&Options::output>},
        {"--palette-js", nullptr, "PALETTE.js",
         "write the 16 colours (the VGA palette that the terminal draws with) as this script",
         tool_cli::keep_value<&Options::palette_output>},
    };
    return table;
}

const tool_cli::Tool& tool() {
    static const std::string usage = SYNOPSIS + tool_cli::options_usage(option_table());
    static const tool_cli::Tool tool = {"font_atlas", usage.c_str()};
    return tool;
}

// Nothing back when the tool goes on; else the status to exit with.
std::optional<int> parse_options(int argc, char** argv, Options& options) {
    const auto status = tool_cli::read_command_line(tool(), argc, argv, option_table(), options,
                                                    [&options](const std::string& operand) {
                                                        options.fonts.push_back(operand);
                                                        return std::string();
                                                    });
    if (!status && options.output.empty()) {
        return tool_cli::usage_error(tool(), "no output: give --js OUT.js");
    }
    if (!status && options.fonts.empty()) {
        return tool_cli::usage_error(tool(), "no font: give FONT.psf");
    }
    return status;
}

bool load_fonts(const std::vector<std::string>& paths, std::vector<font_atlas::PsfFont>& fonts) {
    for (const std::string& path : paths) {
        std::string bytes;
        if (!tool_files::read_file(path, bytes)) {
            return false;
        }
        std::string error;
        auto font = font_atlas::parse_psf1(bytes, error);
        if (!font || font->height != font_atlas::GLYPH_ROWS) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(),
                         font ? "not 16 rows high" : error.c_str());
            return false;
        }
        fonts.push_back(std::move(*font));
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (const std::optional<int> status = parse_options(argc, argv, options)) {
        return *status;
    }
    std::vector<font_atlas::PsfFont> fonts;
    if (!load_fonts(options.fonts, fonts)) {
        return 1;
    }
    const font_atlas::Atlas atlas = font_atlas::build_atlas(fonts);
    if (!atlas.missing.empty()) {
        std::string codes;
        for (const int code : atlas.missing) {
            codes += " " + std::to_string(code);
        }
        tool_cli::print_error(tool(), "no glyph for codes" + codes);
        return 1;
    }
    if (!options.palette_output.empty() &&
        !tool_files::write_file(options.palette_output, font_atlas::palette_script())) {
        return 1;
    }
    return tool_files::write_file(options.output, font_atlas::atlas_script(atlas)) ? 0 : 1;
}
