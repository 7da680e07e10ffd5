// A signal that ends qordox-make while it writes (its temporary files on disk, not yet renamed)
// leaves no temporary behind, no half-made output and no directory it made, and the program
// dies of the signal: each signal whose default action ends a program.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "installed_tree.h"
#include "make_run.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using test::tools::ScratchDir;

struct SignalCase {
    const char* what;
    int signal;
    std::vector<std::string> arguments;
    std::string output;  // what the run makes: a file or a directory
};

void PrintTo(const SignalCase& c, std::ostream* os) {
    *os << c.what;
}

const std::vector<std::string> MAKING = {"--text", "doc.txt", "-o", "out"};
const std::vector<std::string> EXTRACTING = {"--extract", "src/parts", "qordox"};
const std::vector<std::string> ALL = {"--target", "all", "--text", "doc.txt", "-o", "all/new"};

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
// The installed tree's qordox-make (installed_tree.h), which finds every template.
pid_t start_slowed(const ScratchDir& dir, const std::vector<std::string>& arguments) {
    const std::string program = dir.path("tree/bin/qordox-make").string();
    std::vector<std::string> strings{program};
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
    if (posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), envp.data()) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return pid;
}

class SignalDuringWrite : public ::testing::TestWithParam<SignalCase> {
  protected:
    // The signals that dump core do not here: this process's own limit, which its children
    // take.
    static void SetUpTestSuite() {
        const rlimit no_core{0, 0};
        setrlimit(RLIMIT_CORE, &no_core);
    }
};

TEST_P(SignalDuringWrite, RemovesTheTemporariesAndDiesOfIt) {
    const SignalCase& c = GetParam();
    ScratchDir dir;
    test::make::write_sources(dir);
    test::make::write_installed_tree(dir);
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
    EXPECT_FALSE(fs::exists(dir.path(c.output))) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Signals, SignalDuringWrite,
    ::testing::Values(SignalCase{"SIGTERM while making", SIGTERM, MAKING, "out"},
                      SignalCase{"SIGINT while making", SIGINT, MAKING, "out"},
                      SignalCase{"SIGHUP while making", SIGHUP, MAKING, "out"},
                      SignalCase{"SIGQUIT while making", SIGQUIT, MAKING, "out"},
                      SignalCase{"SIGXFSZ while making", SIGXFSZ, MAKING, "out"},
                      SignalCase{"SIGXCPU while making", SIGXCPU, MAKING, "out"},
                      SignalCase{"SIGUSR1 while making", SIGUSR1, MAKING, "out"},
                      SignalCase{"SIGUSR2 while making", SIGUSR2, MAKING, "out"},
                      SignalCase{"SIGALRM while making", SIGALRM, MAKING, "out"},
                      SignalCase{"SIGPIPE while making", SIGPIPE, MAKING, "out"},
                      SignalCase{"SIGTERM while extracting", SIGTERM, EXTRACTING, "src"},
                      SignalCase{"SIGUSR1 while extracting", SIGUSR1, EXTRACTING, "src"},
                      SignalCase{"SIGTERM while making all", SIGTERM, ALL, "all"},
                      SignalCase{"SIGPIPE while making all", SIGPIPE, ALL, "all"}),
    [](const auto& info) {
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

}  // namespace
