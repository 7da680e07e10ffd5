#include "side_by_side/pty_program.h"

#include "e2e/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace bench {

using e2e::c_strings;
using e2e::remaining_ms;
using e2e::reset_signals_for_exec;

double ms_between(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

PtyProgram::PtyProgram(const Launch& launch) : terminal_(launch.cols, launch.rows) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(launch.cols);
    size.ws_row = static_cast<unsigned short>(launch.rows);
    int slave = -1;
    if (openpty(&master_, &slave, nullptr, nullptr, &size) != 0) {
        std::perror("bench: openpty");
        return;
    }
    fcntl(master_, F_SETFD, FD_CLOEXEC);
    std::vector<std::string> argv_strings = e2e::on_this_machine(launch.argv);
    std::vector<std::string> env_strings = launch.env;
    std::vector<char*> argv = c_strings(argv_strings);
    std::vector<char*> envp = c_strings(env_strings);

    started_ = Clock::now();
    pid_ = fork();
    if (pid_ == 0) {
        reset_signals_for_exec();
        close(master_);
        if (login_tty(slave) != 0 || chdir(launch.cwd.c_str()) != 0) {
            _exit(126);
        }
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(slave);
    running_ = pid_ > 0;
}

PtyProgram::~PtyProgram() {
    if (running_) {
        kill(pid_, SIGKILL);
        reap(true);
    }
    if (master_ >= 0) {
        close(master_);
    }
}

void PtyProgram::reap(bool block) {
    if (!running_) {
        return;
    }
    int status = 0;
    if (waitpid(pid_, &status, block ? 0 : WNOHANG) == pid_) {
        running_ = false;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
}

std::optional<Clock::time_point> PtyProgram::read_once(int timeout_ms) {
    pollfd fd{master_, POLLIN, 0};
    if (master_ < 0 || poll(&fd, 1, timeout_ms) <= 0) {
        return std::nullopt;
    }
    char buffer[65536];
    const ssize_t n = read(master_, buffer, sizeof buffer);
    const Clock::time_point arrived = Clock::now();
    if (n <= 0) {
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
            return std::nullopt;
        }
        close(master_);  // the program is gone (EIO)
        master_ = -1;
        return std::nullopt;
    }
    terminal_.write(std::string_view(buffer, static_cast<std::size_t>(n)));
    last_read_.assign(buffer, static_cast<std::size_t>(n));
    const std::string replies = terminal_.take_replies();
    if (!replies.empty()) {
        [[maybe_unused]] const ssize_t written = write(master_, replies.data(), replies.size());
    }
    return arrived;
}

std::optional<Clock::time_point> PtyProgram::read_until(const std::function<bool()>& done,
                                                        int timeout_ms) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    while (master_ >= 0) {
        const int left = remaining_ms(deadline);
        const std::optional<Clock::time_point> arrived = read_once(left);
        if (arrived && done()) {
            return arrived;
        }
        if (!arrived && left == 0) {
            break;
        }
    }
    return std::nullopt;
}

Burst PtyProgram::read_burst(Clock::time_point since, int quiet_ms, int timeout_ms) {
    Burst burst;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    while (master_ >= 0 && Clock::now() < deadline) {
        const std::optional<Clock::time_point> arrived =
            read_once(std::min(quiet_ms, remaining_ms(deadline)));
        if (!arrived) {
            break;
        }
        if (burst.bytes == 0) {
            burst.first_ms = ms_between(since, *arrived);
        }
        burst.bytes += last_read_.size();
        burst.text += last_read_;
        burst.settle_ms = ms_between(since, *arrived);
    }
    return burst;
}

Burst PtyProgram::send(std::string_view bytes, int quiet_ms, int timeout_ms) {
    const Clock::time_point sent = Clock::now();
    std::size_t done = 0;
    while (master_ >= 0 && done < bytes.size()) {
        const ssize_t n = write(master_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno != EINTR && errno != EAGAIN) {
            break;
        }
    }
    return read_burst(sent, quiet_ms, timeout_ms);
}

std::uint64_t PtyProgram::cpu_ns() const {
    // schedstat's first field is the time on the CPU in nanoseconds; stat's utime and stime
    // are kept in clock ticks, too coarse for an idle program.
    std::ifstream schedstat("/proc/" + std::to_string(pid_) + "/schedstat");
    std::uint64_t on_cpu = 0;
    if (schedstat >> on_cpu) {
        return on_cpu;
    }
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    std::uint64_t ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14 || i == 15) {
            ticks += std::stoull(field);
        }
    }
    return ticks * (1000000000ull / static_cast<std::uint64_t>(sysconf(_SC_CLK_TCK)));
}

long PtyProgram::peak_kib() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

bool PtyProgram::wait_exit(int timeout_ms) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    while (running_ && Clock::now() < deadline) {
        if (master_ < 0) {
            poll(nullptr, 0, 5);  // the terminal is closed: only the exit is left to see
        } else {
            read_once(std::min(20, remaining_ms(deadline)));
        }
        reap(false);
    }
    reap(false);
    return !running_;
}

}  // namespace bench
