// font_atlas: builds the browser screen's code page 437 glyph atlas from console fonts.
//
//   font_atlas --js OUT.js FONT.psf [FONT.psf ...]
//
// Each code takes its glyph from the first font that has it. A code no font covers fails the
// build with a list of the missing codes on standard error and status 1.
#include <cstdio>
#include <string>
#include <vector>

#include "font_atlas/atlas.h"
#include "font_atlas/psf_font.h"
#include "tool_files.h"

namespace {

constexpr const char* USAGE = "usage: font_atlas --js OUT.js FONT.psf [FONT.psf ...]\n";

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
    if (argc < 4 || std::string(argv[1]) != "--js") {
        std::fputs(USAGE, stderr);
        return 2;
    }
    const std::string output = argv[2];
    std::vector<font_atlas::PsfFont> fonts;
    if (!load_fonts(std::vector<std::string>(argv + 3, argv + argc), fonts)) {
        return 1;
    }
    const font_atlas::Atlas atlas = font_atlas::build_atlas(fonts);
    if (!atlas.missing.empty()) {
        std::fputs("font_atlas: no glyph for codes", stderr);
        for (const int code : atlas.missing) {
            std::fprintf(stderr, " %d", code);
        }
        std::fputs("\n", stderr);
        return 1;
    }
    return tool_files::write_file(output, font_atlas::atlas_script(atlas)) ? 0 : 1;
}
