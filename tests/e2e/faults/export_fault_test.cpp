// The export meets a full disk, or a signal while it commits: an older ASCII.DOX is left as it
// was, no temporary .ASCII.DOX.* file stays behind, and a full disk is told in the export box.
#include <signal.h>
#include <sys/mount.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/faults/fault_run.h"
#include "support/file_bytes.h"
#include "support/signal_case.h"

namespace test::faults {
namespace {

namespace fs = std::filesystem;

constexpr int TRIALS = 3;
constexpr const char* NOT_WRITTEN = "ASCII.DOX could not be written!";
constexpr const char* PRESS_KEY = "[ Press any key to continue ]";
// The rows of the export box that hold its result and its prompt.
constexpr int RESULT_ROW = 15;
constexpr int PROMPT_ROW = 16;

void write_file(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::vector<std::string> names_in(const fs::path& directory) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// An older export that the new one must not harm: `bytes` long, unlike the new one.
std::string older_export(std::size_t bytes) {
    std::string text;
    while (text.size() < bytes) {
        text += "An older ASCII.DOX, to be kept.\r\n";
    }
    text.resize(bytes);
    return text;
}

// tmpfs counts its room in pages: a file of n bytes takes n / 4096 pages, rounded up.
constexpr std::size_t PAGE_BYTES = 4096;
std::size_t pages_of(std::size_t bytes) {
    return (bytes + PAGE_BYTES - 1) / PAGE_BYTES;
}

// A private directory, with a tmpfs of `disk_bytes` mounted on it when that is not 0 (as
// root); unmounted and removed afterwards whatever happened.
class ExportDirectory : public ::testing::Test {
  protected:
    void make_directory(std::size_t disk_bytes) {
        std::string pattern = (fs::temp_directory_path() / "qordox-faults-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory_ = pattern;
        if (disk_bytes > 0) {
            const std::string size = "size=" + std::to_string(disk_bytes);
            if (mount("tmpfs", directory_.c_str(), "tmpfs", 0, size.c_str()) != 0) {
                GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno)
                             << "): the full disk needs root and a system that allows mounts";
            }
            mounted_ = true;
        }
    }
    void TearDown() override {
        if (mounted_ && umount(directory_.c_str()) != 0) {
            umount2(directory_.c_str(), MNT_DETACH);
        }
        if (!directory_.empty()) {
            std::error_code ignored;
            fs::remove_all(directory_, ignored);
        }
    }
    e2e::LaunchOptions in_directory(e2e::LaunchOptions options) const {
        options.cwd = directory_;
        return options;
    }

    std::string directory_;
    bool mounted_ = false;
};

// What is left on the disk for the new file once the older one and the filler are there.
enum class Room { none, a_page_short_of_the_export };

struct FullDiskCase {
    const char* name;
    std::size_t older_bytes;   // 0: no older ASCII.DOX
    std::size_t filler_bytes;  // a file that takes room beside it; 0: none
    Room room;
};

// A disk that holds the older file and the filler, and the room the case leaves, whatever the
// size of the document.
std::size_t disk_bytes(const FullDiskCase& c) {
    const std::size_t export_pages = pages_of(complete_export().size());
    const std::size_t room_pages = c.room == Room::none || export_pages == 0 ? 0 : export_pages - 1;
    return (pages_of(c.older_bytes) + pages_of(c.filler_bytes) + room_pages) * PAGE_BYTES;
}

void PrintTo(const FullDiskCase& c, std::ostream* os) {
    *os << c.name;
}

class FullDisk : public ExportDirectory, public ::testing::WithParamInterface<FullDiskCase> {};

TEST_P(FullDisk, KeepsTheOlderFileAndSaysTheNewOneWasNotWritten) {
    const FullDiskCase& c = GetParam();
    make_directory(disk_bytes(c));
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    run_trials(std::string("disk full during the export, ") + c.name, TRIALS, [&](std::mt19937&) {
        std::vector<std::string> kept;
        if (c.older_bytes > 0) {
            write_file(fs::path(directory_) / "ASCII.DOX", older_export(c.older_bytes));
            kept.push_back("ASCII.DOX");
        }
        if (c.filler_bytes > 0) {
            write_file(fs::path(directory_) / "filler", std::string(c.filler_bytes, 'x'));
            kept.push_back("filler");
        }
        e2e::PtySession run(in_directory(qordox_options()));
        ASSERT_TRUE(reach(run, Place::menu));
        choose_export(run);
        const std::string menu = whole_screen(run.screen());
        run.press(e2e::Key::enter);
        ASSERT_TRUE(wait_export_done(run));
        EXPECT_NE(run.screen().row_text(RESULT_ROW).find(NOT_WRITTEN), std::string::npos)
            << run.screen().screen_text();
        EXPECT_NE(run.screen().row_text(PROMPT_ROW).find(PRESS_KEY), std::string::npos)
            << run.screen().screen_text();
        EXPECT_EQ(names_in(directory_), kept);
        if (c.older_bytes > 0) {
            EXPECT_EQ(test::file_bytes(directory_ + "/ASCII.DOX"), older_export(c.older_bytes));
        }

        // Any key: the menu as it was, and the program goes on to its usual end.
        run.type(" ");
        EXPECT_TRUE(run.wait_until([&] { return whole_screen(run.screen()) == menu; }))
            << run.screen().screen_text();
        leave_by_escape(run);
        ASSERT_TRUE(run.wait_exit());
        EXPECT_EQ(run.exit_status().describe(), "exit 0");
        EXPECT_TRUE(terminal_restored(run));
        for (const std::string& name : kept) {
            fs::remove(fs::path(directory_) / name);
        }
    });
}

INSTANTIATE_TEST_SUITE_P(
    Disks, FullDisk,
    ::testing::Values(FullDiskCase{"older_file_small", 100, 0, Room::a_page_short_of_the_export},
                      FullDiskCase{"older_file_filling_the_disk", 8192, 0, Room::none},
                      FullDiskCase{"no_older_file_disk_nearly_full", 0, 5000, Room::none}),
    [](const auto& info) { return std::string(info.param.name); });

// While a slow disk holds the export's commit, the export box stands on the terminal with its
// full bar and "[ Please wait ]", not the menu it was chosen from.
TEST_F(ExportDirectory, TheBoxIsOnTheScreenWhileASlowDiskHoldsTheExport) {
    make_directory(false);
    e2e::PtySession run(in_directory(slow_commit_options(3000)));
    ASSERT_TRUE(reach(run, Place::menu));
    choose_export(run);
    run.press(e2e::Key::enter);
    ASSERT_TRUE(run.wait_until([&] { return names_in(directory_).size() == 1; }))
        << "no temporary file";
    ASSERT_TRUE(run.wait_until([&] {
        return run.screen().row_text(12).find("100 %") != std::string::npos;
    })) << run.screen().screen_text();
    EXPECT_NE(run.screen().row_text(11).find("Creating ASCII DoX..."), std::string::npos);
    EXPECT_NE(run.screen().row_text(PROMPT_ROW).find("[ Please wait ]"), std::string::npos)
        << run.screen().screen_text();
    EXPECT_EQ(names_in(directory_).size(), 1u) << "the commit is still held";
    EXPECT_FALSE(fs::exists(fs::path(directory_) / "ASCII.DOX"));

    ASSERT_TRUE(wait_export_done(run));
    EXPECT_EQ(test::file_bytes(directory_ + "/ASCII.DOX"), complete_export());
    run.type(" ");
    leave_by_escape(run);
    ASSERT_TRUE(run.wait_exit());
    EXPECT_EQ(run.exit_status().describe(), "exit 0");
}

using test::SignalCase;

class SignalDuringCommit : public ExportDirectory,
                           public ::testing::WithParamInterface<SignalCase> {};

// fsync() of the export is made to last, so that the signal surely comes while the temporary
// file is on disk and not yet renamed.
TEST_P(SignalDuringCommit, LeavesTheOlderFileAndNoTemporary) {
    const SignalCase& c = GetParam();
    make_directory(0);
    run_trials(std::string(c.name) + " while the export commits", TRIALS, [&](std::mt19937&) {
        const fs::path older = fs::path(directory_) / "ASCII.DOX";
        write_file(older, older_export(100));
        e2e::PtySession run(in_directory(slow_commit_options(5000)));
        ASSERT_TRUE(reach(run, Place::menu));
        enter_from_before(run, Place::export_run);
        ASSERT_TRUE(run.wait_until([&] { return names_in(directory_).size() == 2; }))
            << "no temporary file";
        run.signal(c.sig);
        ASSERT_TRUE(run.wait_exit());
        EXPECT_EQ(run.exit_status().describe(), "signal " + std::to_string(c.sig));
        EXPECT_TRUE(terminal_restored(run));
        EXPECT_EQ(names_in(directory_), std::vector<std::string>{"ASCII.DOX"});
        EXPECT_EQ(test::file_bytes(older.string()), older_export(100));
    });
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalDuringCommit,
                         ::testing::Values(SignalCase{"TERM", SIGTERM}, SignalCase{"HUP", SIGHUP},
                                           SignalCase{"QUIT", SIGQUIT}, SignalCase{"INT", SIGINT}),
                         test::signal_case_name);

}  // namespace
}  // namespace test::faults
