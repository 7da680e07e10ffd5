// What tests/install/make_trees.cmake made from this build, before the tests run: the Debian
// package, that package extracted into a root of its own, and a prefix install.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

namespace test::install {

struct InstalledTree {
    const char* name;
    std::filesystem::path prefix;  // holds bin/ and share/
    bool policy_compressed;        // manual pages and changelog gzipped, the changelog renamed
};

inline void PrintTo(const InstalledTree& tree, std::ostream* os) {
    *os << tree.name;
}

inline std::filesystem::path trees_dir() {
    return QX_TREES;
}

// The one .deb that was made ("" when there is none).
inline std::filesystem::path package_file() {
    for (const auto& entry : std::filesystem::directory_iterator(trees_dir())) {
        if (entry.path().extension() == ".deb") {
            return entry.path();
        }
    }
    return {};
}

inline const InstalledTree INSTALLED_TREES[] = {
    {"extracted_package", trees_dir() / "root/usr", true},
    {"prefix_install", trees_dir() / "prefix", false},
};

}  // namespace test::install
