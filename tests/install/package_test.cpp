// The Debian package as made by `make package`: its name, its control fields, the files it
// holds (compressed as Debian policy says, no loadable module), and lintian finds no error.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "install/installed_trees.h"
#include "install/program_output.h"
#include "support/file_bytes.h"

namespace test::install {
namespace {

namespace fs = std::filesystem;

// dpkg ends its answer with a line break, which would spoil the comparisons: "amd64\n" becomes
// "amd64".
std::string architecture() {
    std::string arch = run_program({"/usr/bin/dpkg", "--print-architecture"}).out;
    return arch.substr(0, arch.find('\n'));
}

// Only the line breaks at the end go. Those inside a value stay, and the test of the many-lined
// Description relies on them.
std::string field(const std::string& name) {
    std::string value = run_program({"/usr/bin/dpkg-deb", "-f", package_file(), name}).out;
    while (!value.empty() && value.back() == '\n') {
        value.pop_back();
    }
    return value;
}

// A final line break adds no empty line, and an empty text gives no lines at all.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(Package, IsNamedForItsVersionAndArchitecture) {
    // When no package was made, package_file() is an empty path and the comparison fails with an
    // empty name.
    EXPECT_EQ(package_file().filename(), "qordox_" PROJECT_VERSION "_" + architecture() + ".deb");
}

TEST(Package, ControlFields) {
    EXPECT_EQ(field("Package"), "qordox");
    EXPECT_EQ(field("Version"), PROJECT_VERSION);
    EXPECT_EQ(field("Architecture"), architecture());
    EXPECT_EQ(field("Section"), "text");
    EXPECT_EQ(field("Priority"), "optional");
    // Computed from the programs: the C library and terminfo, and never libcups, which is
    // loaded at run time and only recommended.
    const std::string depends = field("Depends");
    EXPECT_NE(depends.find("libc6 (>= "), std::string::npos) << depends;
    EXPECT_NE(depends.find("libtinfo6"), std::string::npos) << depends;
    // The bare word is searched for, so the library's package is caught whatever version or suffix
    // its name carries.
    EXPECT_EQ(depends.find("cups"), std::string::npos) << depends;
    EXPECT_EQ(field("Recommends"), "libcups2");
}

TEST(Package, DescriptionIsASynopsisAndAParagraph) {
    const std::vector<std::string> lines = lines_of(field("Description"));
    // A synopsis and at least three further lines. The test has to stop here when there are fewer,
    // since lines[0] is read next.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "reader for one built-in document on a PC text screen");
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // In a control file the lines that continue a field begin with a space. An empty line
        // reads as '\0' here and so fails too.
        EXPECT_EQ(lines[i][0], ' ') << lines[i];
        // A line of a space and a dot is how a control file writes the blank line between two
        // paragraphs.
        EXPECT_NE(lines[i], " .") << "one paragraph";
        EXPECT_LE(lines[i].size(), 80u) << lines[i];
    }
}

// gzip -9n: the best compression, and neither a name nor a time stamp in the header.
::testing::AssertionResult gzipped_as_debian_says(const fs::path& file) {
    const std::string bytes = test::file_bytes(file);
    // A gzip header takes 10 bytes and begins with 1f 8b. The length is tested first, so the fixed
    // positions read below are sure to exist.
    if (bytes.size() < 10 || bytes.substr(0, 2) != "\x1f\x8b") {
        return ::testing::AssertionFailure() << file << " is not gzip";
    }
    constexpr char NAME_FLAG = 0x08;
    // Byte 3 holds the header's flags and bytes 4 to 7 the modification time, which is zero when
    // none was stored.
    if ((bytes[3] & NAME_FLAG) != 0 || bytes.substr(4, 4) != std::string(4, '\0')) {
        return ::testing::AssertionFailure() << file << " has a name or a time stamp";
    }
    // Byte 8 is the compressor's note on how it worked, and 2 stands for the slowest, strongest
    // setting.
    if (bytes[8] != 2) {
        return ::testing::AssertionFailure() << file << " is not at the best compression";
    }
    return ::testing::AssertionSuccess();
}

TEST(Package, HoldsThePoliciesFilesCompressed) {
    const fs::path usr = trees_dir() / "root/usr";
    for (const char* file : {"share/man/man1/qordox.1.gz", "share/man/man1/qordox-make.1.gz",
                             "share/doc/qordox/changelog.Debian.gz"}) {
        EXPECT_TRUE(gzipped_as_debian_says(usr / file));
    }
    // The compressed changelog must take the place of the plain one, not lie beside it.
    EXPECT_FALSE(fs::exists(usr / "share/doc/qordox/changelog"));
    const std::string copyright = test::file_bytes(usr / "share/doc/qordox/copyright");
    EXPECT_EQ(copyright.rfind("Format: https://www.debian.org/doc/packaging-manuals/", 0), 0u);
    EXPECT_NE(copyright.find("License: Expat\n"), std::string::npos);
}

TEST(Package, CarriesNoLoadableModule) {
    // The walk starts at the package's root and not at usr, so a module put anywhere in the
    // package is found.
    for (const auto& entry : fs::recursive_directory_iterator(trees_dir() / "root")) {
        const std::string name = entry.path().filename().string();
        // Two tests are needed: "x.so" is known by its extension, but the extension of
        // "libcups.so.2" is ".2", so that form is found by the ".so." within the name.
        EXPECT_TRUE(entry.path().extension() != ".so" && name.find(".so.") == std::string::npos)
            << entry.path();
    }
}

TEST(Package, LintianFindsNoError) {
    const ProgramOutput run = run_program({"/usr/bin/lintian", package_file()});
    // lintian marks an error with "E: " at the start of a line. Checking line by line makes each
    // error a failure of its own.
    for (const std::string& line : lines_of(run.out)) {
        EXPECT_NE(line.rfind("E: ", 0), 0u) << line;
    }
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    // The whole output goes into the test report, so warnings that fail nothing can still be read
    // there.
    RecordProperty("lintian", run.out);
}

}  // namespace
}  // namespace test::install
