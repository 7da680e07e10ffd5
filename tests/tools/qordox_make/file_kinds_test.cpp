// qordox-make reads and replaces regular files only: a FIFO, a device or a directory given as
// an input or an output is refused with one line, at once (nothing waits on a FIFO), and is
// left as it was; an input larger than its format can hold is refused before it is read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "make_run.h"
#include "qordox_make/web_page.h"

namespace {

namespace fs = std::filesystem;
using test::make::qordox_make;
using test::tools::ScratchDir;

struct KindCase {
    const char* what;
    std::function<void(const ScratchDir& dir)> prepare;
    std::string arguments;
    std::string output;
    std::string program = QORDOX_MAKE;  // relative to the scratch directory, or absolute
};

void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.what;
}

void fifo(const ScratchDir& dir, const std::string& name) {
    fs::create_directories(dir.path(name).parent_path());
    ASSERT_EQ(::mkfifo(dir.path(name).c_str(), 0644), 0);
}

void link_to(const ScratchDir& dir, const std::string& name, const std::string& target) {
    fs::create_directories(dir.path(name).parent_path());
    fs::create_symlink(target, dir.path(name));
}

// A file whose size says more than any input may hold; sparse, so it costs nothing.
void huge(const ScratchDir& dir, const std::string& name) {
    dir.write(name, "");
    fs::resize_file(dir.path(name), std::uintmax_t{1} << 30);
}

// A stand-in install: qordox-make and the qordox beside it in bin/, and a page of the browser
// build in share/qordox/web/, for --web.
void install_tree(const ScratchDir& dir) {
    fs::create_directories(dir.path("bin"));
    fs::create_directories(dir.path("share/qordox/web"));
    fs::copy_file(QORDOX_MAKE, dir.path("bin/qordox-make"));
    fs::copy_file(QORDOX, dir.path("bin/qordox"));
    dir.write("share/qordox/web/qordox-reader.html",
              std::string("<html>") + qordox_make::WEB_CONTENT_ELEMENT + "</html>");
}

// Every name below `root` with its type, links not followed.
std::string tree_of(const fs::path& root) {
    std::string tree;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        tree += fs::relative(entry.path(), root).string() + " " +
                std::to_string(static_cast<int>(entry.symlink_status().type())) + "\n";
    }
    return tree;
}

class FileKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(FileKinds, AreRefusedAtOnceAndLeftAlone) {
    const KindCase& c = GetParam();
    ScratchDir dir;
    dir.write("doc.txt", test::make::PAGE_TEXT);
    c.prepare(dir);
    const std::string before = tree_of(dir.path(""));
    // A FIFO that is opened waits for a writer: the time limit turns a hang into a failure
    // (status 124) instead of a test that never ends.
    const auto run = test::tools::run_tool("cd '" + dir.path("").string() + "' && timeout 60 " +
                                           c.program + " " + c.arguments);
    EXPECT_EQ(run.status, 1) << c.what;
    EXPECT_EQ(run.output, c.output) << c.what;
    EXPECT_EQ(tree_of(dir.path("")), before) << c.what << ": a file was written or replaced";
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, FileKinds,
    ::testing::Values(
        KindCase{"-o a character device", [](const ScratchDir&) {}, "--text doc.txt -o /dev/full",
                 "/dev/full: is a character device; cannot put a file there\n"},
        KindCase{"-o a FIFO", [](const ScratchDir& dir) { fifo(dir, "out"); },
                 "--text doc.txt -o out", "out: is a FIFO; cannot put a file there\n"},
        KindCase{"-o a link to a device",
                 [](const ScratchDir& dir) { link_to(dir, "out", "/dev/null"); },
                 "--text doc.txt -o out", "out: is a character device; cannot put a file there\n"},
        KindCase{"--web -o a FIFO",
                 [](const ScratchDir& dir) {
                     install_tree(dir);
                     fifo(dir, "page.html");
                 },
                 "--web --text doc.txt -o page.html",
                 "page.html: is a FIFO; cannot put a file there\n", "bin/qordox-make"},
        KindCase{"--extract over a FIFO", [](const ScratchDir& dir) { fifo(dir, "src/menu.ans"); },
                 "--extract src " QORDOX, "src/menu.ans: is a FIFO; cannot put a file there\n"},
        KindCase{"--extract over a link to a device",
                 [](const ScratchDir& dir) { link_to(dir, "src/farewell.txt", "/dev/null"); },
                 "--extract src " QORDOX,
                 "src/farewell.txt: is a character device; cannot put a file there\n"}));

INSTANTIATE_TEST_SUITE_P(
    Inputs, FileKinds,
    ::testing::Values(
        KindCase{"--text a FIFO", [](const ScratchDir& dir) { fifo(dir, "doc.fifo"); },
                 "--text doc.fifo -o out", "doc.fifo: is a FIFO, not a regular file\n"},
        KindCase{"--menu a link to a FIFO",
                 [](const ScratchDir& dir) {
                     fifo(dir, "art.fifo");
                     link_to(dir, "menu.ans", "art.fifo");
                 },
                 "--menu menu.ans -o out", "menu.ans: is a FIFO, not a regular file\n"},
        KindCase{"--text a character device", [](const ScratchDir&) {}, "--text /dev/zero -o out",
                 "/dev/zero: is a character device, not a regular file\n"},
        KindCase{"--text a directory",
                 [](const ScratchDir& dir) { fs::create_directory(dir.path("mine")); },
                 "--text mine -o out", "mine: is a directory, not a regular file\n"},
        KindCase{"--template a FIFO", [](const ScratchDir& dir) { fifo(dir, "reader"); },
                 "--text doc.txt --template reader -o out", "reader: is a FIFO, not a qordox\n"},
        KindCase{"--extract from a FIFO", [](const ScratchDir& dir) { fifo(dir, "reader"); },
                 "--extract src reader", "reader: is a FIFO, not a qordox\n"},
        KindCase{"a document larger than an image can hold",
                 [](const ScratchDir& dir) { huge(dir, "doc.big"); }, "--text doc.big -o out",
                 "doc.big: is too large for a document: more than 900003 bytes\n"},
        KindCase{"art larger than any piece is",
                 [](const ScratchDir& dir) { huge(dir, "menu.ans"); }, "--menu menu.ans -o out",
                 "menu.ans: is too large for a piece of art: more than 4194304 bytes\n"},
        KindCase{"a template larger than any reader",
                 [](const ScratchDir& dir) { huge(dir, "reader"); },
                 "--text doc.txt --template reader -o out",
                 "reader: is too large for a qordox: more than 134217728 bytes\n"}));

}  // namespace
