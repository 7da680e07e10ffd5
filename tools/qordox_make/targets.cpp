#include "qordox_make/targets.h"

#include <filesystem>

namespace qordox_make {
namespace {

namespace fs = std::filesystem;

// The directory qordox-make runs from (found through /proc/self/exe).
fs::path own_directory() {
    std::error_code code;
    const fs::path self = fs::read_symlink("/proc/self/exe", code);
    return code ? fs::path(".") : self.parent_path();
}

// Whether qordox-make runs from the build tree it was built in, where the other builds'
// outputs stand where the build found them rather than in an installed tree.
bool in_build_tree() {
    std::error_code code;
    return fs::equivalent(own_directory(), QX_BUILD_DIR, code) && !code;
}

}  // namespace

const std::vector<std::string>& reader_targets() {
    static const std::vector<std::string> targets = {"linux-x86_64", "linux-arm64",
                                                     "windows-x86_64"};
    return targets;
}

std::string own_target() {
#if defined(__aarch64__)
    return "linux-arm64";
#else
    return "linux-x86_64";
#endif
}

std::string program_suffix(const std::string& target) {
    return target.starts_with("windows-") ? ".exe" : "";
}

std::string default_template(const std::string& target) {
    if (target == own_target()) {
        return (own_directory() / "qordox").string();
    }
    if (in_build_tree()) {
        return target == "linux-arm64" ? QX_BUILD_ARM64_READER : QX_BUILD_WINDOWS_READER;
    }
    const fs::path templates = own_directory() / ".." / "lib" / "qordox" / "templates";
    return (templates / ("qordox-" + target + program_suffix(target))).lexically_normal().string();
}

std::string default_web_page() {
    const fs::path web = in_build_tree() ? fs::path(QX_BUILD_WEB_DIR)
                                         : own_directory() / ".." / "share" / "qordox" / "web";
    return (web / "qordox-reader.html").lexically_normal().string();
}

}  // namespace qordox_make
