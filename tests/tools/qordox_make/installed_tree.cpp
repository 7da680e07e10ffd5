#include "installed_tree.h"

#include <filesystem>

#include "qordox_make/web_page.h"

namespace test::make {

void write_installed_tree(const tools::ScratchDir& dir) {
    namespace fs = std::filesystem;
    const fs::path tree = dir.path("tree");
    fs::create_directories(tree / "bin");
    fs::create_directories(tree / "lib/qordox/templates");
    fs::create_directories(tree / "share/qordox/web");
    fs::copy_file(QORDOX_MAKE, tree / "bin/qordox-make");
    fs::copy_file(QORDOX, tree / "bin/qordox");
    fs::copy_file(QX_ARM64_STAND_IN, tree / "lib/qordox/templates/qordox-linux-arm64");
    fs::copy_file(QX_WINDOWS_STAND_IN, tree / "lib/qordox/templates/qordox-windows-x86_64.exe");
    dir.write("tree/share/qordox/web/qordox-reader.html",
              std::string("<!doctype html><title>reader</title>") +
                  qordox_make::WEB_CONTENT_ELEMENT + "\n");
}

tools::ToolRun installed_make(const tools::ScratchDir& dir, const std::string& arguments,
                              const std::string& before) {
    return tools::run_tool("cd '" + dir.path("").string() + "' && " + before +
                           (before.empty() ? "" : "; ") + "tree/bin/qordox-make " + arguments);
}

}  // namespace test::make
