#include "windows_reader_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "e2e/reader_content.h"
#include "make_run.h"

namespace test::e2e {

LaunchOptions windows_reader(const std::string& reader) {
    LaunchOptions options;
    options.program = QX_WINE_RUN;
    options.args = {QX_WINE_PREFIX, reader};
    return options;
}

std::string make_windows_reader(const tools::ScratchDir& dir, const std::string& inputs,
                                const std::string& name) {
    const auto made = make::qordox_make(
        dir, inputs + " --target windows-x86_64 --template " + QX_WINDOWS_READER + " -o " + name);
    EXPECT_EQ(made.status, 0) << made.output;
    return dir.path(name).string();
}

bool menu_shown(const VirtualTerminal& screen, int item_row) {
    return menu_item_highlighted(screen, item_row);
}

void wait_for_menu(PtySession& run) {
    ASSERT_TRUE(run.wait_until([&] { return menu_shown(run.screen()); }, START_TIMEOUT_MS))
        << run.screen().screen_text();
    ASSERT_TRUE(run.settle());
}

void restart_wine() {
    const std::string prefix = std::string("WINEPREFIX='") + QX_WINE_PREFIX + "' ";
    ASSERT_EQ(
        std::system((prefix + "wineserver -k 2>/dev/null; " + prefix + "wineserver -w").c_str()),
        0);
}

void print_through(const PrivateCups& cups, const std::string& queue, LaunchOptions& options) {
    restart_wine();
    options.env = {{"CUPS_SERVER", cups.socket_path()}};
    options.cwd = cups.root() + "/home";
    std::filesystem::create_directories(options.cwd + "/.cups");
    std::ofstream(options.cwd + "/.cups/lpoptions") << "Dest " << queue << " raw\n";
}

std::string repeat(const std::string& piece, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += piece;
    }
    return out;
}

}  // namespace test::e2e
