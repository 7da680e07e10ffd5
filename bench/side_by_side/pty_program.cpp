/*
 * Runs one program in a pseudo-terminal and measures its answers to input. Output passes through
 * read_once, which stamps the arrival, feeds the emulated terminal and writes the emulator's
 * replies back. The waiting loops build on it and stop once the master side is closed. CPU time
 * and peak memory are read from /proc by process id, so they have to be asked for while the
 * process still exists.
 */
#include "side_by_side/pty_program.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace bench {

using test::e2e::remaining_ms;

double ms_between(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

PtyProgram::PtyProgram(const Launch& launch) : terminal_(launch.cols, launch.rows), child_(launch) {
    if (!child_.launched()) {
        std::fprintf(stderr, "bench: could not start %s in a pseudo-terminal\n",
                     launch.argv.empty() ? "a program" : launch.argv[0].c_str());
    }
    child_.close_slave();  // the program's end then reads as EIO on the master side
}

// A death by signal 9 gives 137, as a shell reports it.
int PtyProgram::exit_status() const {
    const test::e2e::ExitStatus& status = child_.status();
    if (status.exited) {
        return status.code;
    }
    return status.signaled ? 128 + status.signal : -1;
}

std::optional<Clock::time_point> PtyProgram::read_once(int timeout_ms) {
    const int master = child_.master();
    pollfd fd{master, POLLIN, 0};
    // A timeout and a poll error both count as nothing arrived.
    if (master < 0 || poll(&fd, 1, timeout_ms) <= 0) {
        return std::nullopt;
    }
    char buffer[65536];
    const ssize_t n = read(master, buffer, sizeof buffer);
    // Taken before the emulator parses the bytes, so its work does not count towards the program's
    // time.
    const Clock::time_point arrived = Clock::now();
    if (n <= 0) {
        // A passing condition leaves the master open, so the caller may try again.
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
            return std::nullopt;
        }
        child_.close_master();  // the program is gone (EIO)
        return std::nullopt;
    }
    terminal_.write(std::string_view(buffer, static_cast<std::size_t>(n)));
    // Holds the latest read only; read_burst takes it from here after each arrival.
    last_read_.assign(buffer, static_cast<std::size_t>(n));
    // A program may ask the terminal something and wait for the answer, so replies go back at
    // once.
    const std::string replies = terminal_.take_replies();
    if (!replies.empty()) {
        [[maybe_unused]] const ssize_t written = write(master, replies.data(), replies.size());
    }
    return arrived;
}

std::optional<Clock::time_point> PtyProgram::read_until(const std::function<bool()>& done,
                                                        int timeout_ms) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    while (child_.master() >= 0) {
        const int left = remaining_ms(deadline);
        const std::optional<Clock::time_point> arrived = read_once(left);
        if (arrived && done()) {
            return arrived;
        }
        // An empty read with time left, such as an interrupted one, is tried again.
        if (!arrived && left == 0) {
            break;
        }
    }
    return std::nullopt;
}

// The first wait that brings nothing ends the burst. With quiet_ms 100 and reads at 5 and 40 ms,
// first_ms is 5, settle_ms is 40 and the call returns at about 140: the quiet wait itself is not
// counted.
Burst PtyProgram::read_burst(Clock::time_point since, int quiet_ms, int timeout_ms) {
    Burst burst;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    while (child_.master() >= 0 && Clock::now() < deadline) {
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
    // Taken before the write, so the time spent handing over the input is part of the answer's
    // time.
    const Clock::time_point sent = Clock::now();
    std::size_t done = 0;
    while (child_.master() >= 0 && done < bytes.size()) {
        // A write may take only part of the bytes; the rest follows from done onwards.
        const ssize_t n = write(child_.master(), bytes.data() + done, bytes.size() - done);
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
    std::ifstream schedstat("/proc/" + std::to_string(child_.pid()) + "/schedstat");
    std::uint64_t on_cpu = 0;
    if (schedstat >> on_cpu) {
        return on_cpu;
    }
    std::ifstream stat("/proc/" + std::to_string(child_.pid()) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The second field is the program's name in parentheses and may itself hold spaces or
    // parentheses, so the split starts after the last one, at field 3.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    std::uint64_t ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14 || i == 15) {
            ticks += std::stoull(field);
        }
    }
    // At 100 ticks a second, one tick is 10,000,000 ns.
    return ticks * (1000000000ull / static_cast<std::uint64_t>(sysconf(_SC_CLK_TCK)));
}

long PtyProgram::peak_kib() const {
    std::ifstream status("/proc/" + std::to_string(child_.pid()) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            // Skips the six characters of the label; stol passes over the blanks and stops before
            // the unit.
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

bool PtyProgram::wait_exit(int timeout_ms) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    while (child_.running() && Clock::now() < deadline) {
        if (child_.master() < 0) {
            poll(nullptr, 0, 5);  // the terminal is closed: only the exit is left to see
        } else {
            // Output is still drained here, as a program blocked on a full terminal could not
            // exit. The short slices let the exit be noticed soon.
            read_once(std::min(20, remaining_ms(deadline)));
        }
        child_.reap(false);
    }
    child_.reap(false);
    return !child_.running();
}

}  // namespace bench
