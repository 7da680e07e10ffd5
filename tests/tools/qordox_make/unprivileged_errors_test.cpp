// qordox-make's refusals that only a user without root's rights meets (a file it may not read,
// a directory it may not write), run as nobody: one line, status 1, and nothing written or
// changed. The tests run as root, so each case gives up root's rights for the one command.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>

#include "make_run.h"
#include "support/file_bytes.h"

namespace {

namespace fs = std::filesystem;
using test::tools::ScratchDir;

// The command prefix that runs a command as nobody, or why there is none.
struct AsNobody {
    std::string prefix;
    std::string why_not;
};

AsNobody find_as_nobody() {
    if (geteuid() != 0) {
        return {"", "the test does not run as root, so it cannot run qordox-make as nobody"};
    }
    for (const char* prefix :
         {"setpriv --reuid=nobody --regid=nogroup --clear-groups", "runuser -u nobody --"}) {
        if (test::tools::run_tool(std::string(prefix) + " true").status == 0) {
            return {prefix, ""};
        }
    }
    return {"", "neither setpriv nor runuser can run a command as nobody"};
}

const AsNobody& as_nobody() {
    static const AsNobody found = find_as_nobody();
    return found;
}

// Every file and directory below `root`: its type, permissions, and a regular file's size and
// a hash of its bytes (short enough to show when two trees differ).
std::map<std::string, std::string> tree_of(const fs::path& root) {
    std::map<std::string, std::string> tree;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const fs::file_status status = entry.symlink_status();
        std::string state = std::to_string(static_cast<int>(status.type())) + " " +
                            std::to_string(static_cast<int>(status.permissions()));
        if (status.type() == fs::file_type::regular) {
            const std::string bytes = test::file_bytes(entry.path());
            state += " " + std::to_string(bytes.size()) + " bytes, hash " +
                     std::to_string(std::hash<std::string>{}(bytes));
        }
        tree[fs::relative(entry.path(), root).string()] = state;
    }
    return tree;
}

struct UnprivilegedCase {
    const char* what;
    // Makes the scratch directory's files for the case (as root).
    std::function<void(const ScratchDir& dir)> prepare;
    std::string arguments;
    std::string output;
};

void PrintTo(const UnprivilegedCase& c, std::ostream* os) {
    *os << c.what;
}

// A scratch directory that nobody may write, with a copy of qordox-make and of the qordox
// beside it (its template by default) and doc.txt.
class UnprivilegedMake : public ::testing::TestWithParam<UnprivilegedCase> {
  protected:
    void SetUp() override {
        if (!as_nobody().why_not.empty()) {
            GTEST_SKIP() << as_nobody().why_not;
        }
        fs::permissions(dir_.path(""), fs::perms::all);
        fs::copy_file(QORDOX_MAKE, dir_.path("qordox-make"));
        fs::copy_file(QORDOX, dir_.path("qordox"));
        dir_.write("doc.txt", test::make::PAGE_TEXT);
        if (run_as_nobody("--version").status != 0) {
            GTEST_SKIP() << "nobody cannot run qordox-make in " << dir_.path("");
        }
    }

    test::tools::ToolRun run_as_nobody(const std::string& arguments) const {
        return test::tools::run_tool("cd '" + dir_.path("").string() + "' && " +
                                     as_nobody().prefix + " ./qordox-make " + arguments);
    }

    ScratchDir dir_;
};

TEST_P(UnprivilegedMake, RefusesWithOneLineAndChangesNothing) {
    const UnprivilegedCase& c = GetParam();
    c.prepare(dir_);
    const auto before = tree_of(dir_.path(""));
    const auto run = run_as_nobody(c.arguments);
    EXPECT_EQ(run.status, 1) << c.what;
    EXPECT_EQ(run.output, c.output) << c.what;
    EXPECT_EQ(tree_of(dir_.path("")), before) << c.what << ": a file was written or changed";
}

void locked_directory(const ScratchDir& dir) {
    fs::create_directory(dir.path("locked"));
    fs::permissions(dir.path("locked"), fs::perms(0755));
}

// A shared directory (sticky, as /tmp) where nobody may add and replace files of its own but
// not root's exit.ans: --extract renames two files into place before exit.ans fails, and
// must put them back, nobody's old document.txt included.
void shared_directory_with_one_file_of_roots(const ScratchDir& dir) {
    fs::create_directory(dir.path("src"));
    fs::permissions(dir.path("src"), fs::perms(01777));
    dir.write("src/exit.ans", "root's art");
    dir.write("src/document.txt", "nobody's old text");
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    ASSERT_EQ(::chown(dir.path("src/document.txt").c_str(), nobody->pw_uid, nobody->pw_gid), 0);
}

INSTANTIATE_TEST_SUITE_P(
    AsNobody, UnprivilegedMake,
    ::testing::Values(UnprivilegedCase{"a template that may be run but not read",
                                       [](const ScratchDir& dir) {
                                           fs::copy_file(QORDOX, dir.path("reader"));
                                           fs::permissions(dir.path("reader"), fs::perms(0111));
                                       },
                                       "--text doc.txt --template reader -o out",
                                       "reader: cannot open: Permission denied\n"},
                      UnprivilegedCase{"a source that cannot be read",
                                       [](const ScratchDir& dir) {
                                           dir.write("secret.txt", "a\nb\n");
                                           fs::permissions(dir.path("secret.txt"), fs::perms(0200));
                                       },
                                       "--text secret.txt -o out",
                                       "secret.txt: cannot open: Permission denied\n"},
                      UnprivilegedCase{"OUT in a directory that cannot be written",
                                       locked_directory, "--text doc.txt -o locked/reader",
                                       "locked: cannot create a file there: Permission denied\n"},
                      UnprivilegedCase{"an OUT that may be written, in a directory that cannot",
                                       [](const ScratchDir& dir) {
                                           locked_directory(dir);
                                           dir.write("locked/reader", "the old reader");
                                           fs::permissions(dir.path("locked/reader"),
                                                           fs::perms(0666));
                                       },
                                       "--text doc.txt -o locked/reader",
                                       "locked: cannot create a file there: Permission denied\n"},
                      UnprivilegedCase{"--extract where one of the files cannot be replaced",
                                       shared_directory_with_one_file_of_roots,
                                       "--extract src qordox",
                                       "src/exit.ans: cannot replace: Operation not permitted\n"}));

}  // namespace
