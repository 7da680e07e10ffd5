// A signal that ends qordox-make while it writes (its temporary files on disk, not yet renamed)
// leaves no temporary behind and no half-made output, and the program dies of the signal.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "make_run.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using test::tools::ScratchDir;

struct SignalCase {
    const char* what;
    int signal;
    std::vector<std::string> arguments;
};

// The hidden temporaries (".NAME.XXXXXX") below `dir`.
std::vector<std::string> temporaries_in(const fs::path& dir) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (entry.path().filename().string().starts_with(".")) {
            found.push_back(entry.path().string());
        }
    }
    return found;
}

// qordox-make started in `dir` with every fsync() slowed to a minute (the e2e fault tests'
// shim), so that it waits with its temporary files written and not yet renamed.
pid_t start_slowed(const ScratchDir& dir, const std::vector<std::string>& arguments) {
    std::vector<std::string> strings{QORDOX_MAKE};
    strings.insert(strings.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& s : strings) {
        argv.push_back(s.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> env{"LD_PRELOAD=" SLOW_FSYNC_SHIM, "QX_SLOW_FSYNC_MS=60000"};
    const char* asan = std::getenv("ASAN_OPTIONS");
    env.push_back(std::string("ASAN_OPTIONS=") + (asan != nullptr ? asan : "") +
                  (asan != nullptr && *asan != '\0' ? ":" : "") + "verify_asan_link_order=0");
    std::vector<char*> envp;
    for (std::string& s : env) {
        envp.push_back(s.data());
    }
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir.path("").c_str());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    pid_t pid = -1;
    if (posix_spawn(&pid, QORDOX_MAKE, &actions, &attributes, argv.data(), envp.data()) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return pid;
}

class SignalDuringWrite : public ::testing::TestWithParam<SignalCase> {};

TEST_P(SignalDuringWrite, RemovesTheTemporariesAndDiesOfIt) {
    const SignalCase& c = GetParam();
    ScratchDir dir;
    test::make::write_sources(dir);
    const pid_t pid = start_slowed(dir, c.arguments);
    ASSERT_GT(pid, 0);
    // Waits for the first temporary (no figure is timed: the limit only stops a broken run).
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (temporaries_in(dir.path("")).empty() && std::chrono::steady_clock::now() < give_up) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(temporaries_in(dir.path("")).empty()) << c.what << ": no temporary was seen";
    ASSERT_EQ(::kill(pid, c.signal), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal)
        << c.what << ": status " << status;
    EXPECT_EQ(temporaries_in(dir.path("")), std::vector<std::string>{}) << c.what;
    EXPECT_FALSE(fs::exists(dir.path("out"))) << c.what;
    EXPECT_FALSE(fs::exists(dir.path("src/document.txt"))) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Signals, SignalDuringWrite,
    ::testing::Values(
        SignalCase{"SIGTERM while making", SIGTERM, {"--text", "doc.txt", "-o", "out"}},
        SignalCase{"SIGINT while making", SIGINT, {"--text", "doc.txt", "-o", "out"}},
        SignalCase{"SIGHUP while making", SIGHUP, {"--text", "doc.txt", "-o", "out"}},
        SignalCase{"SIGTERM while extracting", SIGTERM, {"--extract", "src", "qordox"}}));

}  // namespace
