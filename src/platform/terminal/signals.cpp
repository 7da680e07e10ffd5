#include "platform/terminal/signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "platform/posix/atomic_files.h"
#include "platform/terminal/session.h"

namespace pc::terminal::signals {
namespace {

int pipe_fds[2] = {-1, -1};
std::atomic<bool> resize_requested{false};
std::atomic<bool> repaint_requested{false};
// Set once a wake-up byte is in the pipe, so that draining costs no system call otherwise.
std::atomic<bool> pipe_written{false};

// Not SIGPIPE: it stays ignored, and a write to a closed pipe fails for its writer to tell.
constexpr int LEAVING_SIGNALS[] = {SIGTERM, SIGHUP,  SIGQUIT, SIGINT,  SIGALRM, SIGUSR1,
                                   SIGUSR2, SIGXCPU, SIGXFSZ, SIGSEGV, SIGABRT, SIGBUS,
                                   SIGFPE,  SIGILL,  SIGTRAP, SIGSYS};

void wake() {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t ignored = write(pipe_fds[1], &byte, 1);
    pipe_written.store(true);
    errno = saved;
}

void set_handler(int sig, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    sigaction(sig, &action, nullptr);
}

// Leaves the terminal and removes the temporary file of an export being written, then dies of
// the same signal (the handler was reset on entry).
void on_leaving_signal(int sig) {
    session::leave();
    posix::AtomicFiles::remove_temporaries();
    signal(sig, SIG_DFL);
    raise(sig);
}

void on_continue(int) {
    if (!session::entered()) {
        session::enter();
    }
    repaint_requested.store(true);
    wake();
}

void on_stop(int) {
    const int saved = errno;
    session::suspend();
    signal(SIGTSTP, SIG_DFL);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    raise(SIGTSTP);  // stops here until continued (SIGCONT's handler enters again)
    set_handler(SIGTSTP, on_stop, SA_RESTART);
    if (!session::entered()) {
        // The system refused the stop (the process group is orphaned: no job control to
        // continue it), so the program goes on: back to its own screen at once.
        on_continue(SIGCONT);
    }
    errno = saved;
}

void on_resize(int) {
    resize_requested.store(true);
    wake();
}

void drain() {
    if (!pipe_written.exchange(false)) {
        return;
    }
    char buffer[64];
    while (read(pipe_fds[0], buffer, sizeof buffer) > 0) {
    }
}

}  // namespace

void install() {
    if (pipe_fds[0] < 0 && pipe2(pipe_fds, O_NONBLOCK | O_CLOEXEC) != 0) {
        pipe_fds[0] = pipe_fds[1] = -1;
    }
    for (int sig : LEAVING_SIGNALS) {
        set_handler(sig, on_leaving_signal, SA_RESETHAND | SA_NODEFER);
    }
    set_handler(SIGTSTP, on_stop, SA_RESTART);
    set_handler(SIGCONT, on_continue, SA_RESTART);
    set_handler(SIGWINCH, on_resize, SA_RESTART);
}

int wake_fd() {
    return pipe_fds[0];
}

bool take_resize() {
    drain();
    return resize_requested.exchange(false);
}

bool take_repaint() {
    drain();
    return repaint_requested.exchange(false);
}

}  // namespace pc::terminal::signals
