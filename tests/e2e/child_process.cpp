/*
 * Starts programs by fork and exec and reports how they ended. Both launchers prepare the argument
 * and environment arrays before the fork, reset signals in the child and translate the wait status
 * into an ExitStatus. PtyChild leaves reading the terminal and calling reap() to its user, while
 * run_without_terminal() collects both output streams itself until they close or time runs out. A
 * child that cannot exec ends with 127, and one whose terminal or directory cannot be set up with
 * 126.
 */
#include "e2e/child_process.h"

#include <elf.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <fstream>
#include <string_view>

namespace test::e2e {
namespace {

using Clock = std::chrono::steady_clock;

// argv/envp for exec: pointers into `strings`, ended by a null pointer.
std::vector<char*> c_strings(std::vector<std::string>& strings) {
    // The result is valid only while the strings stay alive and unchanged, so callers keep them in
    // named variables up to the exec.
    std::vector<char*> pointers;
    for (std::string& s : strings) {
        pointers.push_back(s.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

bool is_arm64_program(const std::string& path) {
    Elf64_Ehdr header{};
    std::ifstream file(path, std::ios::binary);
    // A file that is missing or shorter than an ELF header fails the read and counts as not ARM,
    // so it is started as it is.
    return file.read(reinterpret_cast<char*>(&header), sizeof header) &&
           std::string_view(reinterpret_cast<const char*>(header.e_ident), SELFMAG) == ELFMAG &&
           header.e_machine == EM_AARCH64;
}

// In a child about to exec: every signal at its default and unblocked, and no core files.
void reset_signals_for_exec() {
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    sigset_t none;
    sigemptyset(&none);
    // Blocked and ignored signals survive an exec, so without this reset the program would inherit
    // whatever the test runner had set.
    sigprocmask(SIG_SETMASK, &none, nullptr);
    for (int sig = 1; sig < NSIG; ++sig) {
        signal(sig, SIG_DFL);
    }
}

ExitStatus decode_wait_status(int status) {
    ExitStatus s;
    if (WIFEXITED(status)) {
        s.exited = true;
        s.code = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        s.signaled = true;
        s.signal = WTERMSIG(status);
    }
    return s;
}

}  // namespace

std::string ExitStatus::describe() const {
    if (exited) {
        return "exit " + std::to_string(code);
    }
    if (signaled) {
        return "signal " + std::to_string(signal);
    }
    return "running";
}

std::vector<std::string> on_this_machine(std::vector<std::string> argv) {
#if !defined(__aarch64__)
    if (!argv.empty() && is_arm64_program(argv[0])) {
        // The emulator becomes argv[0] and the program an argument of it: {prog, -x} turns into
        // {qemu, -L, sysroot, prog, -x}.
        argv.insert(argv.begin(), {QX_QEMU_AARCH64, "-L", QX_AARCH64_SYSROOT});
    }
#endif
    return argv;
}

int remaining_ms(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // Clamped at 0 because poll() takes a negative timeout as waiting for ever.
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

PtyChild::PtyChild(const PtyLaunch& launch) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(launch.cols);
    size.ws_row = static_cast<unsigned short>(launch.rows);
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
        return;
    }
    // Programs started later would otherwise inherit the master and keep the terminal from hanging
    // up when it is closed here.
    fcntl(master_, F_SETFD, FD_CLOEXEC);
    tcgetattr(slave_, &initial_modes_);
    std::vector<std::string> argv_strings = on_this_machine(launch.argv);
    std::vector<std::string> env_strings = launch.env;
    std::vector<char*> argv = c_strings(argv_strings);
    std::vector<char*> envp = c_strings(env_strings);

    started_ = Clock::now();
    pid_ = fork();
    if (pid_ == 0) {
        reset_signals_for_exec();
        close(master_);
        // Starts a new session, makes the slave its controlling terminal and puts it on standard
        // input, output and error.
        if (login_tty(slave_) != 0) {
            // _exit skips the exit handlers and stdio buffers copied from the parent, which would
            // otherwise run or be flushed twice.
            _exit(126);
        }
        if (launch.in_child) {
            launch.in_child();
        }
        if (chdir(launch.cwd.c_str()) != 0) {
            _exit(126);
        }
        // execve does not search PATH, and a relative argv[0] is looked up from the new current
        // directory.
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    if (pid_ > 0) {
        pidfd_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
    }
}

PtyChild::~PtyChild() {
    if (running()) {
        kill(pid_, SIGKILL);
        // The blocking wait collects the killed child, so no zombie is left behind.
        reap(true);
    }
    close_master();
    close_slave();
    if (pidfd_ >= 0) {
        close(pidfd_);
    }
}

void PtyChild::close_master() {
    if (master_ >= 0) {
        close(master_);
        // With -1 stored, a second close, such as the destructor's, cannot hit a descriptor that
        // has since been given the same number.
        master_ = -1;
    }
}

void PtyChild::close_slave() {
    if (slave_ >= 0) {
        close(slave_);
        slave_ = -1;
    }
}

void PtyChild::reap(bool block) {
    if (!running()) {
        return;
    }
    int status = 0;
    // Without blocking, waitpid returns 0 while the program runs, and the status stays as it was.
    // Once an end is recorded, running() is false and the pid is neither waited for nor signalled
    // again.
    if (waitpid(pid_, &status, block ? 0 : WNOHANG) == pid_) {
        status_ = decode_wait_status(status);
    }
}

void PtyChild::signal(int sig) {
    if (running()) {
        kill(pid_, sig);
    }
}

DetachedRun run_without_terminal(std::vector<std::string> argv, std::vector<std::string> env,
                                 int timeout_ms) {
    DetachedRun result;
    argv = on_this_machine(std::move(argv));
    int out_pipe[2];
    int err_pipe[2];
    if (argv.empty() || pipe(out_pipe) != 0 || pipe(err_pipe) != 0) {
        return result;
    }
    const std::vector<char*> argv_pointers = c_strings(argv);
    const std::vector<char*> env_pointers = c_strings(env);
    const pid_t pid = fork();
    if (pid == 0) {
        reset_signals_for_exec();
        setsid();  // no controlling terminal
        const int null_fd = open("/dev/null", O_RDONLY);
        dup2(null_fd, STDIN_FILENO);
        dup2(out_pipe[1], STDOUT_FILENO);
        dup2(err_pipe[1], STDERR_FILENO);
        // The copies on 1 and 2 are enough; spare write ends left open in the program would delay
        // the end of file.
        for (const int fd : {out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]}) {
            close(fd);
        }
        execve(argv_pointers[0], argv_pointers.data(), env_pointers.data());
        _exit(127);
    }
    // The parent must give up its write ends, or its reads would never see the end of the output.
    close(out_pipe[1]);
    close(err_pipe[1]);
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
    std::string* texts[2] = {&result.stdout_text, &result.stderr_text};
    int open_pipes = 2;
    while (open_pipes > 0 && Clock::now() < deadline) {
        // Both pipes are watched together, since a program blocked on one full pipe would never
        // finish the other.
        if (poll(fds, 2, remaining_ms(deadline)) <= 0) {
            break;
        }
        for (int i = 0; i < 2; ++i) {
            // A hang-up also sets revents, so remaining output is read first, and a later read
            // returning 0 closes the pipe.
            if (fds[i].fd >= 0 && fds[i].revents != 0) {
                char buffer[4096];
                const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
                if (n > 0) {
                    texts[i]->append(buffer, static_cast<std::size_t>(n));
                } else {
                    close(fds[i].fd);
                    // poll() ignores a negative descriptor and clears its revents, so the finished
                    // pipe is passed over from here on.
                    fds[i].fd = -1;
                    --open_pipes;
                }
            }
        }
    }
    // A pipe still open means the loop ended before end of file on both, so the program is killed
    // and the status normally reads signal 9.
    if (open_pipes > 0) {
        kill(pid, SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    result.status = decode_wait_status(status);
    for (const pollfd& p : fds) {
        if (p.fd >= 0) {
            close(p.fd);
        }
    }
    return result;
}

DetachedRun run_without_terminal(const std::string& program, int timeout_ms) {
    return run_without_terminal({program}, {"TERM=xterm-256color", "LC_ALL=C.UTF-8"}, timeout_ms);
}

}  // namespace test::e2e
