// font_atlas: builds the browser screen's code page 437 glyph atlas from console fonts, the
// glyphs of the other code pages the PC knows, and its 16 colours from the terminal hosts' VGA
// palette.
//
//   font_atlas --js OUT.js [--palette-js PALETTE.js] [--code-pages-html PAGES.html]
//              FONT.psf [FONT.psf ...]
//
// Each code takes its glyph from the first font that has its character, so that the box and
// block characters every page shares with 437 come from the same glyphs when 437's fonts come
// first. A code with a character no font covers fails the build with a list of the missing
// codes on standard error and status 1.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli.h"
#include "font_atlas/atlas.h"
#include "font_atlas/code_page_element.h"
#include "font_atlas/palette_script.h"
#include "font_atlas/psf_font.h"
#include "tool_files.h"

namespace {

constexpr const char* SYNOPSIS =
    "usage: font_atlas --js OUT.js [--palette-js PALETTE.js] [--code-pages-html PAGES.html]\n"
    "                  FONT.psf [FONT.psf ...]\n"
    "\n"
    "Writes the browser screen's code page 437 glyph atlas as a script, each code's glyph\n"
    "from the first font that has its character.\n"
    "\n";

struct Options {
    std::string output;
    std::string palette_output;
    std::string code_pages_output;
    std::vector<std::string> fonts;
};

const std::vector<tool_cli::ToolOption<Options>>& option_table() {
    static const std::vector<tool_cli::ToolOption<Options>> table = {
        {"--js", nullptr, "OUT.js", "write the glyph atlas as this script",
         tool_cli::keep_value<&Options::output>},
        {"--palette-js", nullptr, "PALETTE.js",
         "write the 16 colours (the VGA palette that the terminal draws with) as this script",
         tool_cli::keep_value<&Options::palette_output>},
        {"--code-pages-html", nullptr, "PAGES.html",
         "write the glyphs of codes 128-255 of every other code page, as the reader page's "
         "data elements",
         tool_cli::keep_value<&Options::code_pages_output>},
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

// The atlas of `page`; nullopt, with its missing codes told, when the fonts do not cover it.
std::optional<font_atlas::Atlas> page_atlas(const std::vector<font_atlas::PsfFont>& fonts,
                                            const pc::CodePage& page) {
    font_atlas::Atlas atlas = font_atlas::build_atlas(fonts, page);
    if (atlas.missing.empty()) {
        return atlas;
    }
    std::string codes;
    for (const int code : atlas.missing) {
        codes += " " + std::to_string(code);
    }
    tool_cli::print_error(
        tool(), "code page " + std::to_string(page.number) + ": no glyph for codes" + codes);
    return std::nullopt;
}

// Every page but 437, each page's element after the last.
std::optional<std::string> code_page_elements(const std::vector<font_atlas::PsfFont>& fonts) {
    std::string elements;
    for (const pc::CodePage& page : pc::code_pages()) {
        if (page.number == 437) {
            continue;
        }
        const auto atlas = page_atlas(fonts, page);
        if (!atlas) {
            return std::nullopt;
        }
        elements += font_atlas::code_page_element(page.number, *atlas);
    }
    return elements;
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
    const auto atlas = page_atlas(fonts, pc::code_page_437());
    if (!atlas) {
        return 1;
    }
    if (!options.palette_output.empty() &&
        !tool_files::write_file(options.palette_output, font_atlas::palette_script())) {
        return 1;
    }
    if (!options.code_pages_output.empty()) {
        const auto elements = code_page_elements(fonts);
        if (!elements || !tool_files::write_file(options.code_pages_output, *elements)) {
            return 1;
        }
    }
    return tool_files::write_file(options.output, font_atlas::atlas_script(*atlas)) ? 0 : 1;
}
