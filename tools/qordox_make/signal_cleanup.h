// What a signal that ends the program removes first: the temporary files being written and the
// directories made for them, so that a run cut short leaves nothing of its own behind. Then the
// program dies of the signal, as it would have.
#pragma once

#include <cstddef>
#include <span>

namespace qordox_make {

// Every signal whose default action ends the program, but the faults of the program itself
// (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGTRAP), which a debugger or a sanitizer reports:
// SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM, SIGXCPU, SIGXFSZ and
// the others, and the real-time signals.
std::span<const int> ending_signals();

// While alive, an ending signal removes the files and directories named in the slots below
// (the files first, then the directories from the last slot to the first), and the program
// dies of it. The handlers before are put back after; a signal ignored when the program
// started stays ignored. One at a time.
class SignalCleanup {
  public:
    static constexpr std::size_t MAX_FILES = 8;
    static constexpr std::size_t MAX_DIRECTORIES = 32;

    SignalCleanup();
    ~SignalCleanup();
    SignalCleanup(const SignalCleanup&) = delete;
    SignalCleanup& operator=(const SignalCleanup&) = delete;

    // Names a file or directory to remove in slot `slot` (null empties it); the name must
    // outlive its slot. Filled and emptied with the ending signals blocked (SignalsBlocked),
    // so that the handler never sees a name without its file.
    static void set_file(std::size_t slot, const char* name);
    static void set_directory(std::size_t slot, const char* name);
    static bool has_file(std::size_t slot);
};

}  // namespace qordox_make
