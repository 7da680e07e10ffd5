// The hosts' files land where a plain open for writing would put them: replaced whole where
// that is safe, written in place through links, for other users' files and in directories the
// user cannot write. Each case writes "new" in a child process, as root or as another user. In
// a shared sticky directory, with links and files planted by another user, the file is written
// exactly where the shell's own redirect writes.
#include "platform/posix/atomic_files.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/file_bytes.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t OTHER_USER = 65534;  // nobody
constexpr gid_t OTHER_GROUP = 65534;
constexpr const char* OLD_TEXT = "old text, longer than the new\n";
constexpr const char* NEW_TEXT = "new\r\n";

void write_file(const fs::path& path, const std::string& bytes, mode_t mode = 0644) {
    std::ofstream(path, std::ios::binary) << bytes;
    chmod(path.c_str(), mode);
}

// What the link at `path` points to; "" when it is no link.
std::string link_text(const fs::path& path) {
    std::error_code not_a_link;
    return fs::read_symlink(path, not_a_link).string();
}

struct stat status_of(const fs::path& path) {
    struct stat status {};
    lstat(path.c_str(), &status);
    return status;
}

// How the child's write ended.
enum Outcome { written = 0, not_created = 1, not_written = 2, child_failed = 3 };

// A directory for the case, /tmp/qordox-files-*/work, that every user may enter; `sibling` is
// a second directory beside it for link targets.
class AtomicFilesTest : public ::testing::Test {
  public:
    void SetUp() override {
        if (geteuid() != 0) {
            GTEST_SKIP() << "the cases of other users' files need root";
        }
        make_directories();
    }
    void TearDown() override { remove_directories(); }

    void make_directories() {
        std::string pattern = (fs::temp_directory_path() / "qordox-files-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        chmod(root_.c_str(), 0755);
        work_ = root_ / "work";
        sibling_ = root_ / "sibling";
        fs::create_directory(work_);
        fs::create_directory(sibling_);
        chmod(work_.c_str(), 0755);
        chmod(sibling_.c_str(), 0755);
    }
    void remove_directories() {
        if (!root_.empty()) {
            std::error_code ignored;
            fs::remove_all(root_, ignored);
            root_.clear();
        }
    }

    // Writes NEW_TEXT to ASCII.DOX in the work directory in a child process, as `user`, with
    // files limited to `size_limit` bytes.
    Outcome export_as(uid_t user, gid_t group, rlim_t size_limit = RLIM_INFINITY) const {
        return run_as(user, group, size_limit, [] { return write_in_child(); });
    }

    // Runs `body` in a child process in the work directory as `user`, with files limited to
    // `size_limit` bytes; its result is the child's exit status.
    Outcome run_as(uid_t user, gid_t group, rlim_t size_limit,
                   const std::function<int()>& body) const {
        const pid_t child = fork();
        if (child == 0) {
            signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead
            const rlimit limit{size_limit, size_limit};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0 || chdir(work_.c_str()) != 0 ||
                setgroups(0, nullptr) != 0 || setresgid(group, group, group) != 0 ||
                setresuid(user, user, user) != 0) {
                _exit(child_failed);
            }
            _exit(body());
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? static_cast<Outcome>(WEXITSTATUS(status)) : child_failed;
    }

    static int write_in_child() {
        pc::posix::AtomicFiles files;
        const int handle = files.create("ASCII.DOX");
        if (handle < 0) {
            return not_created;
        }
        const bool wrote = files.write(handle, NEW_TEXT);
        return files.commit(handle) && wrote ? written : not_written;
    }

    fs::path dox() const { return work_ / "ASCII.DOX"; }
    // The names in the work directory, to see that no temporary file stays.
    std::vector<std::string> work_names() const { return names_in(work_); }
    static std::vector<std::string> names_in(const fs::path& directory) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(directory)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path root_;
    fs::path work_;
    fs::path sibling_;
};

struct FileCase {
    const char* name;
    std::function<void(AtomicFilesTest&)> arrange;
    uid_t user;
    Outcome outcome;
    std::function<void(AtomicFilesTest&, const struct stat& before)> check;
};

class WriteCases : public AtomicFilesTest {
  protected:
    void run(const FileCase& c) {
        SCOPED_TRACE(c.name);
        c.arrange(*this);
        const struct stat before = status_of(dox());
        EXPECT_EQ(export_as(c.user, c.user == 0 ? 0 : OTHER_GROUP), c.outcome);
        c.check(*this, before);
    }
};

TEST_F(WriteCases, TheFileLandsWhereAPlainWriteWould) {
    const auto same_file = [](AtomicFilesTest& t, const struct stat& before) {
        const struct stat after = status_of(t.dox());
        EXPECT_EQ(after.st_ino, before.st_ino) << "written in place";
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(test::file_bytes(t.dox()), NEW_TEXT);
    };
    const FileCase cases[] = {
        {"no file: made new", [](AtomicFilesTest&) {}, 0, written,
         [](AtomicFilesTest& t, const struct stat&) {
             EXPECT_EQ(test::file_bytes(t.dox()), NEW_TEXT);
             EXPECT_EQ(status_of(t.dox()).st_mode & 07777, 0644u);
             EXPECT_EQ(t.work_names(), std::vector<std::string>{"ASCII.DOX"});
         }},
        {"own file: replaced whole, its permissions and group kept",
         [](AtomicFilesTest& t) {
             write_file(t.dox(), OLD_TEXT, 0640);
             chown(t.dox().c_str(), 0, OTHER_GROUP);
         },
         0, written,
         [](AtomicFilesTest& t, const struct stat& before) {
             const struct stat after = status_of(t.dox());
             EXPECT_NE(after.st_ino, before.st_ino) << "a new file renamed over the old";
             EXPECT_EQ(after.st_mode, before.st_mode);
             EXPECT_EQ(after.st_gid, OTHER_GROUP);
             EXPECT_EQ(test::file_bytes(t.dox()), NEW_TEXT);
             EXPECT_EQ(t.work_names(), std::vector<std::string>{"ASCII.DOX"});
         }},
        {"a symbolic link: its target written, the link kept",
         [](AtomicFilesTest& t) {
             write_file(t.sibling_ / "target.txt", OLD_TEXT);
             fs::create_symlink("../sibling/target.txt", t.dox());
         },
         0, written,
         [](AtomicFilesTest& t, const struct stat&) {
             EXPECT_EQ(link_text(t.dox()), "../sibling/target.txt");
             EXPECT_EQ(test::file_bytes(t.sibling_ / "target.txt"), NEW_TEXT);
             EXPECT_EQ(t.work_names(), std::vector<std::string>{"ASCII.DOX"});
         }},
        {"a chain of links: the last target written",
         [](AtomicFilesTest& t) {
             write_file(t.sibling_ / "target.txt", OLD_TEXT);
             fs::create_symlink(t.sibling_ / "target.txt", t.sibling_ / "middle");
             fs::create_symlink(t.sibling_ / "middle", t.dox());
         },
         0, written,
         [](AtomicFilesTest& t, const struct stat&) {
             EXPECT_EQ(link_text(t.dox()), (t.sibling_ / "middle").string());
             EXPECT_TRUE(fs::is_symlink(t.sibling_ / "middle"));
             EXPECT_EQ(test::file_bytes(t.sibling_ / "target.txt"), NEW_TEXT);
         }},
        {"a dangling link: its target made",
         [](AtomicFilesTest& t) { fs::create_symlink("../sibling/new.txt", t.dox()); }, 0, written,
         [](AtomicFilesTest& t, const struct stat&) {
             EXPECT_EQ(link_text(t.dox()), "../sibling/new.txt");
             EXPECT_EQ(test::file_bytes(t.sibling_ / "new.txt"), NEW_TEXT);
             EXPECT_EQ(t.names_in(t.sibling_), std::vector<std::string>{"new.txt"});
         }},
        {"a link to a directory: refused",
         [](AtomicFilesTest& t) { fs::create_symlink(t.sibling_, t.dox()); }, 0, not_created,
         [](AtomicFilesTest& t, const struct stat&) { EXPECT_TRUE(fs::is_symlink(t.dox())); }},
        {"a hard-linked file: written in place, both names see it",
         [](AtomicFilesTest& t) {
             write_file(t.dox(), OLD_TEXT);
             fs::create_hard_link(t.dox(), t.sibling_ / "other.txt");
         },
         0, written,
         [&](AtomicFilesTest& t, const struct stat& before) {
             same_file(t, before);
             EXPECT_EQ(test::file_bytes(t.sibling_ / "other.txt"), NEW_TEXT);
             EXPECT_EQ(status_of(t.dox()).st_nlink, 2u);
         }},
        {"another user's file: written in place, its owner kept",
         [](AtomicFilesTest& t) {
             write_file(t.dox(), OLD_TEXT, 0664);
             chown(t.dox().c_str(), OTHER_USER, OTHER_GROUP);
         },
         0, written, same_file},
        {"another user's file as a user who may write it",
         [](AtomicFilesTest& t) {
             write_file(t.dox(), OLD_TEXT, 0666);
             chmod(t.work_.c_str(), 0777);
         },
         OTHER_USER, written, same_file},
        {"own file in a directory the user cannot write: written in place",
         [](AtomicFilesTest& t) {
             write_file(t.dox(), OLD_TEXT, 0644);
             chown(t.dox().c_str(), OTHER_USER, OTHER_GROUP);
         },
         OTHER_USER, written, same_file},
        {"no file in a directory the user cannot write: refused", [](AtomicFilesTest&) {},
         OTHER_USER, not_created,
         [](AtomicFilesTest& t, const struct stat&) { EXPECT_FALSE(fs::exists(t.dox())); }},
        {"a file the user may not write: refused and kept",
         [](AtomicFilesTest& t) { write_file(t.dox(), OLD_TEXT, 0644); }, OTHER_USER, not_created,
         [](AtomicFilesTest& t, const struct stat&) {
             EXPECT_EQ(test::file_bytes(t.dox()), OLD_TEXT);
         }},
    };
    for (const FileCase& c : cases) {
        run(c);
        remove_directories();
        make_directories();
    }
}

TEST_F(AtomicFilesTest, AFailedWriteInPlaceIsReported) {
    write_file(dox(), OLD_TEXT);
    fs::create_hard_link(dox(), sibling_ / "other.txt");
    EXPECT_EQ(export_as(0, 0, 2), not_written);  // the disk takes 2 bytes of it
    EXPECT_EQ(test::file_bytes(dox()), std::string(NEW_TEXT).substr(0, 2));
}

TEST_F(AtomicFilesTest, AFailedReplacementLeavesTheOldFileAndNoTemporary) {
    write_file(dox(), OLD_TEXT);
    EXPECT_EQ(export_as(0, 0, 2), not_written);
    EXPECT_EQ(test::file_bytes(dox()), OLD_TEXT);
    EXPECT_EQ(work_names(), std::vector<std::string>{"ASCII.DOX"});
}

// The kernel's protection of links and files in world-writable sticky directories, which the
// shell's redirect relies on here. It is only read: a test never changes the machine's settings.
class ProtectedLinks {
  public:
    ProtectedLinks() {
        for (const char* name : {"protected_symlinks", "protected_regular"}) {
            const std::string value = read_setting(name);
            if (problem_.empty() && (value.empty() || value == "0")) {
                problem_ = std::string("the kernel's link protection is off (fs.") + name + " is " +
                           (value.empty() ? "unreadable" : value) +
                           "); this test does not change the machine's settings";
            }
        }
    }
    // Why the protection is not there; "" when it is on.
    const std::string& problem() const { return problem_; }

  private:
    // The kernel's settings, or the stand-ins in QX_LINK_PROTECTION_DIR (link_protection_off.sh).
    static std::string read_setting(const char* name) {
        const char* stand_ins = std::getenv("QX_LINK_PROTECTION_DIR");
        const std::string dir = stand_ins != nullptr ? stand_ins : "/proc/sys/fs";
        std::string value = test::file_bytes(dir + "/" + name);
        while (!value.empty() && value.back() == '\n') {
            value.pop_back();
        }
        return value;
    }
    std::string problem_;
};

constexpr uid_t VICTIM = 65533;  // a user with no name, whose home is the sibling directory
constexpr const char* DOCUMENT = "../document.txt";
constexpr const char* PRECIOUS = "../sibling/precious.txt";  // the victim's file, from work

// Every entry under `root` as one line: its path, owner, mode and what it holds (a file's
// bytes, a link's text), so that two runs can be compared whole.
std::string tree_of(const fs::path& root) {
    std::vector<std::string> lines;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const struct stat status = status_of(entry.path());
        std::string line = entry.path().lexically_relative(root).string() + " uid " +
                           std::to_string(status.st_uid) + " mode " +
                           std::to_string(status.st_mode) + ": ";
        if (S_ISLNK(status.st_mode)) {
            line += "-> " + link_text(entry.path());
        } else if (S_ISREG(status.st_mode)) {
            line += test::file_bytes(entry.path());
        }
        lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end());
    std::string tree;
    for (const std::string& line : lines) {
        tree += line + "\n";
    }
    return tree;
}

// The work directory shared by every user (1777, root's), the victim's home beside it holding
// precious.txt, and the document beside both, which the shell's redirect writes.
class SharedDirectory : public AtomicFilesTest {
  public:
    void SetUp() override {
        AtomicFilesTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        if (!protection_.problem().empty()) {
            GTEST_SKIP() << protection_.problem();
        }
        make_shared_directories();
    }
    void make_shared_directories() {
        chmod(work_.c_str(), 01777);
        chown(sibling_.c_str(), VICTIM, VICTIM);
        write_file(root_ / "document.txt", NEW_TEXT);
        write_file(home("precious.txt"), OLD_TEXT);
        chown(home("precious.txt").c_str(), VICTIM, VICTIM);
    }
    void start_again() {
        remove_directories();
        make_directories();
        make_shared_directories();
    }
    fs::path home(const char* name) const { return sibling_ / name; }
    // A symbolic link ASCII.DOX to `target`, made by `owner`.
    void plant_link(const fs::path& target, uid_t owner) const {
        fs::create_symlink(target, dox());
        lchown(dox().c_str(), owner, owner);
    }
    Outcome shell_as(uid_t user) const {
        return run_as(user, user, RLIM_INFINITY, [] {
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDERR_FILENO);
            const std::string command = std::string("cat ") + DOCUMENT + " > ASCII.DOX";
            return system(command.c_str()) == 0 ? written : not_created;
        });
    }

  private:
    ProtectedLinks protection_;
};

struct SharedCase {
    const char* name;
    std::function<void(SharedDirectory&)> plant;
    uid_t user;
    Outcome outcome;  // the shell's and the export's: written or not_created
};

TEST_F(SharedDirectory, TheExportWritesExactlyWhereTheShellsRedirectWrites) {
    const SharedCase cases[] = {
        {"no file: made", [](SharedDirectory&) {}, VICTIM, written},
        {"another user's link to the victim's file: refused",
         [](SharedDirectory& t) { t.plant_link(PRECIOUS, OTHER_USER); }, VICTIM, not_created},
        {"another user's link followed by root: refused",
         [](SharedDirectory& t) { t.plant_link(PRECIOUS, OTHER_USER); }, 0, not_created},
        {"another user's dangling link into the victim's home: nothing made",
         [](SharedDirectory& t) { t.plant_link("../sibling/new.txt", OTHER_USER); }, VICTIM,
         not_created},
        {"another user's link to /dev/null: refused",
         [](SharedDirectory& t) { t.plant_link("/dev/null", OTHER_USER); }, VICTIM, not_created},
        {"another user's file: refused",
         [](SharedDirectory& t) {
             write_file(t.dox(), OLD_TEXT, 0666);
             chown(t.dox().c_str(), OTHER_USER, OTHER_GROUP);
         },
         VICTIM, not_created},
        {"the victim's own link: its target written",
         [](SharedDirectory& t) { t.plant_link(PRECIOUS, VICTIM); }, VICTIM, written},
        {"a link of the directory's owner: its target written",
         [](SharedDirectory& t) { t.plant_link(PRECIOUS, 0); }, VICTIM, written},
        {"the victim's own link to /dev/null: written there",
         [](SharedDirectory& t) { t.plant_link("/dev/null", VICTIM); }, VICTIM, written},
        {"the victim's own file: written",
         [](SharedDirectory& t) {
             write_file(t.dox(), OLD_TEXT, 0600);
             chown(t.dox().c_str(), VICTIM, VICTIM);
         },
         VICTIM, written},
    };
    for (const SharedCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.plant(*this);
        EXPECT_EQ(shell_as(c.user), c.outcome);
        const std::string after_shell = tree_of(root_);
        start_again();
        c.plant(*this);
        EXPECT_EQ(export_as(c.user, c.user), c.outcome);
        EXPECT_EQ(tree_of(root_), after_shell);
        start_again();
    }
}

// Where the shell's redirect would wait for a reader, the export refuses at once: a FIFO, with
// or without a reader, by its own name or through a link.
TEST_F(SharedDirectory, AFifoIsRefusedWithoutWaiting) {
    const fs::path fifo = home("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
    plant_link(fifo, VICTIM);
    EXPECT_EQ(export_as(VICTIM, VICTIM), not_created) << "no reader";
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(export_as(VICTIM, VICTIM), not_created) << "with a reader";
    fs::remove(dox());
    ASSERT_EQ(mkfifo(dox().c_str(), 0666), 0);
    EXPECT_EQ(export_as(0, 0), not_created) << "a FIFO named ASCII.DOX, with a reader elsewhere";
    char byte = 0;
    EXPECT_EQ(read(reader, &byte, 1), 0) << "nothing reached the reader";
    close(reader);
}

}  // namespace
