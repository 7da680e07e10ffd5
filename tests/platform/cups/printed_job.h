// What a reader sends to the printer, and the one job a private scheduler's queue got for it
// while a reader runs in a pseudo-terminal.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/pty_harness.h"
#include "platform/cups/private_cups.h"

namespace test {

// The bytes of a printed document of `lines` (code page 437): 13, each line followed by 10
// and 13, then 12.
std::string print_job_bytes(const std::vector<std::string>& lines);

// After F2 in `run`: waits, keeping the run's terminal read, until `queue` has a job and it is
// done, then checks it is the queue's only job, completed, with the bytes `expected`.
::testing::AssertionResult printed_one_job(e2e::PtySession& run, PrivateCups& cups,
                                           const std::string& queue, const std::string& expected);

}  // namespace test
