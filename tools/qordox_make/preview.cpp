#include "qordox_make/preview.h"

#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <vector>

#include "data/content_block.h"
#include "platform/console.h"
#include "platform/scripted/scripted_host.h"
#include "platform/startup.h"
#include "platform/video_memory.h"
#include "qordox_make/art_file.h"
#include "screenpack/xbin_writer.h"

extern char** environ;

namespace qordox_make {
namespace {

// The keys of one walk through the program, and at which waits for a key its screens stand.
constexpr const char* WALK_KEYS[] = {"\r", "\x1b", "\x1b", " "};  // viewer, menu, exit, end
constexpr std::size_t MENU_WAIT = 0;
constexpr std::size_t VIEWER_WAIT = 1;
constexpr std::size_t EXIT_WAIT = 3;

// A screen as it stood at a wait: its cells, its blink switch and its colours.
struct Shown {
    screenpack::ArtGrid grid;
    bool bright_backgrounds = false;
    pc::Palette palette = pc::VGA_PALETTE;
    std::vector<std::uint8_t> font;  // the screen's own glyphs, or empty for the code page's
};

Shown visible_screen() {
    Shown shown;
    const auto page = pc::visible_page();
    for (std::size_t i = 0; i < page.size(); ++i) {
        const std::uint8_t ch = page[i].ch == 0 ? ' ' : page[i].ch;  // 0 shows as a blank
        shown.grid[i] = screenpack::ArtCell{ch, page[i].attr, true};
    }
    shown.bright_backgrounds = pc::bright_backgrounds();
    shown.palette = pc::screen_palette();
    if (const std::uint8_t* font = pc::screen_font()) {
        shown.font.assign(font, font + pc::SCREEN_FONT_BYTES);
    }
    return shown;
}

// The art, with a blank placed on row 25 when the screen ends sooner, so that every viewer
// (and ansilove's picture) shows all 25 rows. A screen in a font of its own is an XBin
// (NAME.xb), which keeps it, and so is one in colours other than the VGA's; but in a page other
// than 437 the latter is ANSI art with its colours as 24-bit codes, since ansilove draws an XBin
// in 437's glyphs whatever font it is given.
bool screen_file(const std::string& name, const Shown& shown, const pc::CodePage& page,
                 SourceFile& file, std::string& error) {
    const screenpack::ArtGrid& grid = shown.grid;
    const bool own_palette = shown.palette != pc::VGA_PALETTE;
    if (!shown.font.empty() || (own_palette && page.number == 437)) {
        qordox::ScreenRecord record;
        record.bright_backgrounds = shown.bright_backgrounds;
        file.name = name + ".xb";
        const auto palette =
            shown.palette != pc::VGA_PALETTE ? std::optional(shown.palette) : std::nullopt;
        file.bytes = screenpack::write_xbin(grid, palette, record, shown.font);
        return true;
    }
    file.name = name + ".ans";
    file.bytes = art_file(grid, page, error, own_palette ? &shown.palette : nullptr,
                          shown.bright_backgrounds);
    if (!error.empty()) {
        error = name + ": " + error;
        return false;
    }
    if (screenpack::drawn_length(grid, screenpack::ART_ROWS - 1) == 0) {
        file.bytes += "\x1b[25;1H\x1b[0m ";
    }
    return true;
}

}  // namespace

std::string ansilove_font(const pc::CodePage& page) {
    return page.number == 437 ? "" : "cp" + std::to_string(page.number);
}

PreviewResult preview_screens(const std::vector<std::uint8_t>& block) {
    PreviewResult result;
    qordox::use_content_block(block.data(), block.size());
    pc::scripted::ScriptedHost& host = pc::scripted::scripted();
    host.reset();
    for (const char* keys : WALK_KEYS) {
        host.type(keys);
    }
    std::vector<Shown> waits;
    host.set_wait_observer([&waits] { waits.push_back(visible_screen()); });
    const pc::scripted::RunResult run = pc::scripted::run([] { pc::end_program(qordox::main()); });
    host.set_wait_observer(nullptr);
    const pc::CodePage* page = pc::find_code_page(qordox::content_code_page());
    result.code_page = page != nullptr ? page : &pc::code_page_437();
    qordox::use_content_block(nullptr, 0);
    pc::select_code_page(pc::code_page_437());  // the PC as it was before the program chose
    if (!run.ended || run.status != 0 || waits.size() <= EXIT_WAIT) {
        result.error = "the program did not run its menu, viewer and exit screen to the end";
        return result;
    }
    const std::pair<const char*, Shown> screens[] = {
        {"menu", waits[MENU_WAIT]},
        {"viewer", waits[VIEWER_WAIT]},
        {"exit", waits[EXIT_WAIT]},
        {"farewell", visible_screen()},
    };
    for (const auto& [name, shown] : screens) {
        SourceFile file;
        if (!screen_file(name, shown, *result.code_page, file, result.error)) {
            result.files.clear();
            result.bright_backgrounds.clear();
            return result;
        }
        result.files.push_back(std::move(file));
        result.bright_backgrounds.push_back(shown.bright_backgrounds);
    }
    return result;
}

Pictures render_pictures(const std::string& directory, const PreviewResult& preview) {
    Pictures pictures;
    for (std::size_t i = 0; i < preview.files.size(); ++i) {
        const std::filesystem::path ans = std::filesystem::path(directory) / preview.files[i].name;
        const std::string png = std::filesystem::path(ans).replace_extension(".png").string();
        const std::string ans_path = ans.string();
        std::vector<const char*> argv = {"ansilove", "-q"};
        if (preview.bright_backgrounds[i]) {
            argv.push_back("-i");  // attribute bit 7 as a bright background, as it was shown
        }
        const std::string font = ansilove_font(*preview.code_page);
        if (!font.empty()) {
            argv.insert(argv.end(), {"-f", font.c_str()});
        }
        argv.insert(argv.end(), {"-o", png.c_str(), ans_path.c_str(), nullptr});
        pid_t pid = 0;
        if (posix_spawnp(&pid, "ansilove", nullptr, nullptr, const_cast<char* const*>(argv.data()),
                         environ) != 0) {
            pictures.ansilove_found = false;
            return pictures;
        }
        int status = 0;
        if (waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            pictures.made.push_back(png);
        }
    }
    return pictures;
}

}  // namespace qordox_make
