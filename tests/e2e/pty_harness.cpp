#include "e2e/pty_harness.h"

#include "e2e/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "e2e/ans_picture.h"

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;

std::vector<std::string> child_environment(const LaunchOptions& o, const std::string& home) {
    std::vector<std::string> env = {
        "PATH=/usr/local/bin:/usr/bin:/bin",
        "HOME=" + home,
        "TERM=" + o.term,
        "LANG=" + o.locale,
        "LC_ALL=" + o.locale,
    };
    if (!o.colorterm.empty()) {
        env.push_back("COLORTERM=" + o.colorterm);
    }
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
        if (const char* value = std::getenv(name)) {
            env.push_back(std::string(name) + "=" + value);
        }
    }
    for (const auto& [name, value] : o.env) {
        std::erase_if(env, [&](const std::string& e) { return e.rfind(name + "=", 0) == 0; });
        env.push_back(name + "=" + value);
    }
    return env;
}

std::string make_private_directory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qordox-e2e-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        return std::filesystem::temp_directory_path().string();
    }
    return pattern;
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

bool same_modes(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

}  // namespace

std::string program_under_test(const std::string& built) {
    const char* other = std::getenv("QX_E2E_READER");
    return other != nullptr && *other != '\0' ? other : built;
}
std::string qordox_binary() {
    return program_under_test(QX_QORDOX_BINARY);
}
std::string probe_binary() {
    return QX_PROBE_BINARY;
}

LaunchOptions probe_options() {
    LaunchOptions options;
    options.program = probe_binary();
    return options;
}

std::string ExitStatus::describe() const {
    if (exited) {
        return "exit " + std::to_string(code);
    }
    if (signaled) {
        return "signal " + std::to_string(signal);
    }
    return "running";
}

std::string TerminalModes::describe() const {
    return std::string("termios ") + (termios_as_before ? "as before" : "changed") + ", mouse " +
           (mouse_reporting ? "on" : "off") + ", cursor " + (cursor_visible ? "shown" : "hidden") +
           ", " + (alt_screen ? "alternate screen" : "normal screen");
}

PtySession::PtySession(LaunchOptions options)
    : options_(std::move(options)), terminal_(options_.cols, options_.rows, options_.features) {
    if (options_.cwd.empty()) {
        directory_ = make_private_directory();
        own_directory_ = true;
    } else {
        directory_ = options_.cwd;
    }
    winsize size{};
    size.ws_col = static_cast<unsigned short>(options_.cols);
    size.ws_row = static_cast<unsigned short>(options_.rows);
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
        return;
    }
    fcntl(master_, F_SETFD, FD_CLOEXEC);
    tcgetattr(slave_, &initial_modes_);

    std::vector<std::string> argv_strings = {options_.program};
    argv_strings.insert(argv_strings.end(), options_.args.begin(), options_.args.end());
    argv_strings = on_this_machine(std::move(argv_strings));
    std::vector<std::string> env_strings = child_environment(options_, directory_);
    std::vector<char*> argv = c_strings(argv_strings);
    std::vector<char*> envp = c_strings(env_strings);

    pid_ = fork();
    if (pid_ == 0) {
        reset_signals_for_exec();
        close(master_);
        if (login_tty(slave_) != 0) {
            _exit(126);
        }
        if (!options_.stdout_file.empty()) {
            const int fd = open(options_.stdout_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(fd, STDOUT_FILENO);
        }
        if (int ends[2]; options_.stdout_closed_pipe && pipe(ends) == 0) {
            close(ends[0]);
            dup2(ends[1], STDOUT_FILENO);
        }
        if (options_.stdin_null) {
            const int fd = open("/dev/null", O_RDONLY);
            dup2(fd, STDIN_FILENO);
        }
        if (chdir(directory_.c_str()) != 0) {
            _exit(126);
        }
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    pidfd_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));  // -1: pump polls instead
}

PtySession::~PtySession() {
    if (pid_ > 0 && running()) {
        kill(pid_, SIGKILL);
        reap(true);
    }
    for (int fd : {master_, slave_, pidfd_}) {
        if (fd >= 0) {
            close(fd);
        }
    }
    if (own_directory_) {
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }
}

void PtySession::reap(bool block) {
    if (pid_ <= 0 || !running()) {
        return;
    }
    int status = 0;
    const pid_t done = waitpid(pid_, &status, block ? 0 : WNOHANG);
    if (done == pid_) {
        status_ = decode_wait_status(status);
    }
}

bool PtySession::pump(int timeout_ms) {
    if (master_ < 0) {
        reap(false);
        if (running() && timeout_ms > 0) {
            pollfd p{pidfd_, POLLIN, 0};
            poll(&p, pidfd_ >= 0 ? 1 : 0, timeout_ms);
            reap(false);
        }
        return false;
    }
    pollfd fds[2] = {{master_, POLLIN, 0}, {running() ? pidfd_ : -1, POLLIN, 0}};
    const int ready = poll(fds, 2, timeout_ms);
    bool got_output = false;
    if (ready > 0 && (fds[0].revents & POLLIN)) {
        char buffer[65536];
        const ssize_t n = read(master_, buffer, sizeof buffer);
        if (n > 0) {
            output_.append(buffer, static_cast<std::size_t>(n));
            terminal_.write(std::string_view(buffer, static_cast<std::size_t>(n)));
            got_output = true;
            const std::string replies = terminal_.take_replies();
            if (!replies.empty()) {
                write_input(replies);
            }
        }
    }
    reap(false);
    return got_output;
}

void PtySession::write_input(std::string_view bytes) {
    if (master_ < 0) {
        return;
    }
    while (!bytes.empty()) {
        const ssize_t n = write(master_, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
        } else if (n < 0 && errno != EINTR && errno != EAGAIN) {
            return;
        }
    }
}

void PtySession::send(std::string_view bytes) {
    if (esc_pending_) {
        // Keep a lone Esc apart from what follows, as a typist's pause would: once the program
        // has read it, the next bytes come ESC_GAP_MS later by its clock too, however slow it is.
        esc_pending_ = false;
        wait_input_read();
        const auto deadline = Clock::now() + std::chrono::milliseconds(ESC_GAP_MS);
        while (Clock::now() < deadline) {
            pump(remaining_ms(deadline));
        }
    }
    write_input(bytes);
    esc_pending_ = bytes == "\x1b";
}

std::size_t PtySession::unread_input() const {
    int count = 0;
    return slave_ >= 0 && ioctl(slave_, FIONREAD, &count) == 0 ? static_cast<std::size_t>(count)
                                                               : 0;
}

bool PtySession::wait_input_read(int timeout_ms) {
    return wait_until([&] { return unread_input() == 0 || !running(); }, timeout_ms);
}

void PtySession::press(Key key, int modifiers) {
    send(terminal_.key(key, modifiers));
}
void PtySession::type(std::string_view utf8) {
    send(terminal_.text(utf8));
}
void PtySession::mouse_move(int col, int row) {
    send(terminal_.mouse_move(col, row));
}
void PtySession::wheel(int notches) {
    send(terminal_.wheel(notches));
}

void PtySession::resize(int cols, int rows) {
    terminal_.resize(cols, rows);
    winsize size{};
    size.ws_col = static_cast<unsigned short>(cols);
    size.ws_row = static_cast<unsigned short>(rows);
    ioctl(master_, TIOCSWINSZ, &size);
}

void PtySession::signal(int sig) {
    if (pid_ > 0 && running()) {
        kill(pid_, sig);
    }
}

void PtySession::hang_up() {
    while (pump(0)) {
    }
    for (int* fd : {&master_, &slave_}) {
        if (*fd >= 0) {
            close(*fd);
            *fd = -1;
        }
    }
}

bool PtySession::wait_until(const std::function<bool()>& done, int timeout_ms) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    while (!done()) {
        if (Clock::now() >= deadline) {
            return false;
        }
        pump(std::min(remaining_ms(deadline), 50));
    }
    return true;
}

bool PtySession::wait_for_text(std::string_view text, int timeout_ms) {
    return wait_until([&] { return terminal_.screen_text().find(text) != std::string::npos; },
                      timeout_ms);
}

bool PtySession::settle(int quiet_ms, int timeout_ms) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    while (Clock::now() < deadline) {
        if (!pump(std::min(quiet_ms, remaining_ms(deadline)))) {
            return true;
        }
    }
    return false;
}

bool PtySession::wait_exit(int timeout_ms) {
    const bool ended = wait_until([&] { return !running(); }, timeout_ms);
    while (pump(0)) {  // what it wrote last
    }
    return ended;
}

TerminalModes PtySession::modes() const {
    TerminalModes m;
    termios now{};
    m.termios_as_before =
        slave_ >= 0 && tcgetattr(slave_, &now) == 0 && same_modes(now, initial_modes_);
    m.mouse_reporting = terminal_.mouse_mode() != 0;
    m.cursor_visible = terminal_.cursor().visible;
    m.alt_screen = terminal_.alt_screen();
    return m;
}

std::string PtySession::save_picture(const std::string& path) const {
    return e2e::save_picture(terminal_, path);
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
        for (const int fd : {out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]}) {
            close(fd);
        }
        execve(argv_pointers[0], argv_pointers.data(), env_pointers.data());
        _exit(127);
    }
    close(out_pipe[1]);
    close(err_pipe[1]);
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
    std::string* texts[2] = {&result.stdout_text, &result.stderr_text};
    int open_pipes = 2;
    while (open_pipes > 0 && Clock::now() < deadline) {
        if (poll(fds, 2, remaining_ms(deadline)) <= 0) {
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd >= 0 && fds[i].revents != 0) {
                char buffer[4096];
                const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
                if (n > 0) {
                    texts[i]->append(buffer, static_cast<std::size_t>(n));
                } else {
                    close(fds[i].fd);
                    fds[i].fd = -1;
                    --open_pipes;
                }
            }
        }
    }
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

}  // namespace e2e
