// Small helpers for starting a program in a pseudo-terminal, shared by the e2e harness and the
// benchmarks.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace e2e {

// argv/envp for exec: pointers into `strings`, ended by a null pointer.
std::vector<char*> c_strings(std::vector<std::string>& strings);
// The command that runs `argv` here: a program for 64-bit ARM Linux (by its ELF header) under
// qemu-user with the cross C library, any other as it is.
std::vector<std::string> on_this_machine(std::vector<std::string> argv);
// In a child about to exec: every signal at its default and unblocked, and no core files.
void reset_signals_for_exec();
// Whole milliseconds left until `deadline`, 0 when it has passed.
int remaining_ms(std::chrono::steady_clock::time_point deadline);

}  // namespace e2e
