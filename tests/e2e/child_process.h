// Starting programs for the e2e tests and the benchmarks: in a pseudo-terminal of their own
// (PtyChild, the one launcher both use) or with no terminal at all (run_without_terminal).
// A program for 64-bit ARM Linux runs under qemu-user wherever a program is started here.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace test::e2e {

// How a child ended, decoded from its wait status.
struct ExitStatus {
    bool exited = false;  // by exit(); `code` holds the status
    int code = -1;
    bool signaled = false;  // killed by `signal`
    int signal = 0;
    std::string describe() const;  // "exit 0", "signal 15", "running"
};

// The command that runs `argv` here: a program for 64-bit ARM Linux (by its ELF header) under
// qemu-user with the cross C library, any other as it is.
std::vector<std::string> on_this_machine(std::vector<std::string> argv);
// Whole milliseconds left until `deadline`, 0 when it has passed.
int remaining_ms(std::chrono::steady_clock::time_point deadline);

// What to start in a pseudo-terminal.
struct PtyLaunch {
    std::vector<std::string> argv;  // argv[0] is the program's path
    std::vector<std::string> env;   // the whole environment, "NAME=value"
    std::string cwd;                // the child's current directory
    int cols = 80;
    int rows = 25;
    // Run in the child once the terminal is its controlling terminal and standard input,
    // output and error, before it changes directory and execs (to redirect a stream).
    std::function<void()> in_child;
};

// A program in a pseudo-terminal of its own, with every signal at its default, unblocked,
// and no core files. The parent keeps the master side and a copy of the slave side (so that
// output is not lost when the program ends, and the terminal's modes and unread input can be
// read) until it closes them. The destructor kills a program still running and closes both.
class PtyChild {
  public:
    using Clock = std::chrono::steady_clock;

    explicit PtyChild(const PtyLaunch& launch);
    ~PtyChild();
    PtyChild(const PtyChild&) = delete;
    PtyChild& operator=(const PtyChild&) = delete;

    // False when the terminal could not be opened or the fork failed.
    bool launched() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    // The moment just before the fork.
    Clock::time_point started() const { return started_; }
    // The terminal's modes as they were before the program ran.
    const termios& initial_modes() const { return initial_modes_; }

    int master() const { return master_; }
    int slave() const { return slave_; }
    // A descriptor that polls readable once the program has ended (-1 where the kernel has no
    // pidfd_open).
    int pidfd() const { return pidfd_; }
    void close_master();
    void close_slave();

    bool running() const { return launched() && !status_.exited && !status_.signaled; }
    const ExitStatus& status() const { return status_; }
    // Records how the program ended once it has; with `block`, waits for that.
    void reap(bool block);
    void signal(int sig);

  private:
    int master_ = -1;
    int slave_ = -1;
    int pidfd_ = -1;
    pid_t pid_ = -1;
    termios initial_modes_{};
    Clock::time_point started_;
    ExitStatus status_;
};

// A program run with no terminal at all (a new session, no controlling terminal, standard
// input empty, output captured), killed when it has not closed its output by `timeout_ms`.
struct DetachedRun {
    ExitStatus status;
    std::string stdout_text;
    std::string stderr_text;
};
// `argv[0]` is the program's path; `env` is its whole environment.
DetachedRun run_without_terminal(std::vector<std::string> argv, std::vector<std::string> env,
                                 int timeout_ms = 10000);
// The program alone, with TERM=xterm-256color and LC_ALL=C.UTF-8.
DetachedRun run_without_terminal(const std::string& program, int timeout_ms = 10000);

}  // namespace test::e2e
