// A program run for the benchmark in a pseudo-terminal of its own (the e2e harness's PtyChild).
// Its output is read as it arrives, with the time of each read, and shown in a VirtualTerminal
// (libvterm), which also encodes the keys in the modes the program set. CPU time and peak
// memory come from /proc.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/child_process.h"
#include "e2e/virtual_terminal.h"

namespace bench {

using Clock = std::chrono::steady_clock;

double ms_between(Clock::time_point from, Clock::time_point to);

// What to start: argv, the whole environment, the directory and the terminal's size.
using Launch = test::e2e::PtyLaunch;

// The output that answered one input.
struct Burst {
    std::size_t bytes = 0;
    std::string text;      // the bytes themselves
    double first_ms = 0;   // from the input to the first byte (0 when nothing came)
    double settle_ms = 0;  // from the input to the last byte before the output went quiet
};

class PtyProgram {
  public:
    // Starts the program; `started()` is the moment just before the fork.
    explicit PtyProgram(const Launch& launch);
    PtyProgram(const PtyProgram&) = delete;
    PtyProgram& operator=(const PtyProgram&) = delete;

    bool launched() const { return child_.launched(); }
    Clock::time_point started() const { return child_.started(); }
    const test::e2e::VirtualTerminal& screen() const { return terminal_; }
    std::string key_bytes(test::e2e::Key key) { return terminal_.key(key); }

    // Reads until `done()` holds after a read; the arrival time of that read, or nothing when
    // `timeout_ms` ran out first.
    std::optional<Clock::time_point> read_until(const std::function<bool()>& done, int timeout_ms);
    // Reads until no output came for `quiet_ms` (at most `timeout_ms` in all). The bytes that
    // came and the arrival of the first and of the last, counted from `since`.
    Burst read_burst(Clock::time_point since, int quiet_ms, int timeout_ms);
    // Writes `bytes` as input and reads the answer.
    Burst send(std::string_view bytes, int quiet_ms, int timeout_ms = 5000);

    // CPU time used so far (user and system), in nanoseconds.
    std::uint64_t cpu_ns() const;
    // Peak resident memory so far (VmHWM), in KiB.
    long peak_kib() const;

    bool wait_exit(int timeout_ms);
    // Its exit status, 128 and the signal's number when a signal ended it, -1 while it runs.
    int exit_status() const;

  private:
    // One read of what has arrived, waiting at most `timeout_ms`; its arrival time.
    std::optional<Clock::time_point> read_once(int timeout_ms);

    test::e2e::VirtualTerminal terminal_;
    test::e2e::PtyChild child_;  // killed on the way out when it still runs
    std::string last_read_;
};

}  // namespace bench
