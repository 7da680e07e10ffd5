#include "e2e/pty_harness.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "e2e/ans_picture.h"

namespace test::e2e {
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
            env.push_back(std::string(name).append("=").append(value));
        }
    }
    for (const auto& [name, value] : o.env) {
        const std::string prefix = name + "=";
        std::erase_if(env, [&prefix](const std::string& e) { return e.rfind(prefix, 0) == 0; });
        env.push_back(prefix + value);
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

// The program as `options` ask, in `directory`; standard input and output redirected in the
// child where they ask for that.
PtyLaunch pty_launch(const LaunchOptions& options, const std::string& directory) {
    PtyLaunch launch;
    launch.argv = {options.program};
    launch.argv.insert(launch.argv.end(), options.args.begin(), options.args.end());
    launch.env = child_environment(options, directory);
    launch.cwd = directory;
    launch.cols = options.cols;
    launch.rows = options.rows;
    launch.in_child = [&options] {
        if (!options.stdout_file.empty()) {
            const int fd = open(options.stdout_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(fd, STDOUT_FILENO);
        }
        if (int ends[2]; options.stdout_closed_pipe && pipe(ends) == 0) {
            close(ends[0]);
            dup2(ends[1], STDOUT_FILENO);
        }
        if (options.stdin_null) {
            const int fd = open("/dev/null", O_RDONLY);
            dup2(fd, STDIN_FILENO);
        }
    };
    return launch;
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

std::string TerminalModes::describe() const {
    return std::string("termios ") + (termios_as_before ? "as before" : "changed") + ", mouse " +
           (mouse_reporting ? "on" : "off") + ", cursor " + (cursor_visible ? "shown" : "hidden") +
           ", " + (alt_screen ? "alternate screen" : "normal screen");
}

PtySession::PtySession(LaunchOptions options)
    : options_(std::move(options)),
      terminal_(options_.cols, options_.rows, options_.features),
      own_directory_(options_.cwd.empty()),
      directory_(own_directory_ ? make_private_directory() : options_.cwd),
      child_(pty_launch(options_, directory_)) {}

PtySession::~PtySession() {
    child_.signal(SIGKILL);  // before its directory goes
    child_.reap(true);
    if (own_directory_) {
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }
}

bool PtySession::pump(int timeout_ms) {
    if (child_.master() < 0) {
        child_.reap(false);
        if (running() && timeout_ms > 0) {
            pollfd p{child_.pidfd(), POLLIN, 0};
            poll(&p, child_.pidfd() >= 0 ? 1 : 0, timeout_ms);
            child_.reap(false);
        }
        return false;
    }
    pollfd fds[2] = {{child_.master(), POLLIN, 0}, {running() ? child_.pidfd() : -1, POLLIN, 0}};
    const int ready = poll(fds, 2, timeout_ms);
    bool got_output = false;
    if (ready > 0 && (fds[0].revents & POLLIN)) {
        char buffer[65536];
        const ssize_t n = read(child_.master(), buffer, sizeof buffer);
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
    child_.reap(false);
    return got_output;
}

void PtySession::write_input(std::string_view bytes) {
    if (child_.master() < 0) {
        return;
    }
    while (!bytes.empty()) {
        const ssize_t n = write(child_.master(), bytes.data(), bytes.size());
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
    return child_.slave() >= 0 && ioctl(child_.slave(), FIONREAD, &count) == 0
               ? static_cast<std::size_t>(count)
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
    ioctl(child_.master(), TIOCSWINSZ, &size);
}

void PtySession::signal(int sig) {
    child_.signal(sig);
}

void PtySession::hang_up() {
    while (pump(0)) {
    }
    child_.close_master();
    child_.close_slave();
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
    m.termios_as_before = child_.slave() >= 0 && tcgetattr(child_.slave(), &now) == 0 &&
                          same_modes(now, child_.initial_modes());
    m.mouse_reporting = terminal_.mouse_mode() != 0;
    m.cursor_visible = terminal_.cursor().visible;
    m.alt_screen = terminal_.alt_screen();
    return m;
}

std::string PtySession::save_picture(const std::string& path) const {
    return e2e::save_picture(terminal_, path);
}

}  // namespace test::e2e
