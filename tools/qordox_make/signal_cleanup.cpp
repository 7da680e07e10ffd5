#include "qordox_make/signal_cleanup.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <vector>

namespace qordox_make {
namespace {

std::atomic<const char*> files_now[SignalCleanup::MAX_FILES];
std::atomic<const char*> directories_now[SignalCleanup::MAX_DIRECTORIES];

extern "C" void clean_up_and_die(int signal) {
    for (std::atomic<const char*>& slot : files_now) {
        if (const char* name = slot.load()) {
            ::unlink(name);
        }
    }
    for (std::size_t i = SignalCleanup::MAX_DIRECTORIES; i-- > 0;) {
        if (const char* name = directories_now[i].load()) {
            ::rmdir(name);  // only when empty: nothing of anyone else's goes
        }
    }
    // The action is the default again (SA_RESETHAND): the signal, now pending, ends the
    // program as soon as the handler returns.
    ::raise(signal);
}

std::vector<int> ending_signal_list() {
    std::vector<int> signals = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM,   SIGUSR1, SIGUSR2,
                                SIGPIPE, SIGALRM, SIGXCPU, SIGXFSZ,   SIGABRT, SIGVTALRM,
                                SIGPROF, SIGIO,   SIGPWR,  SIGSTKFLT, SIGSYS};
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) {
        signals.push_back(signal);
    }
    return signals;
}

// The handlers that were there before, by signal number.
struct sigaction previous_actions[_NSIG];

}  // namespace

std::span<const int> ending_signals() {
    static const std::vector<int> signals = ending_signal_list();
    return signals;
}

SignalCleanup::SignalCleanup() {
    struct sigaction action {};
    action.sa_handler = clean_up_and_die;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int signal : ending_signals()) {
        sigaddset(&action.sa_mask, signal);  // one handler runs at a time
    }
    for (const int signal : ending_signals()) {
        sigaction(signal, &action, &previous_actions[signal]);
        if (previous_actions[signal].sa_handler == SIG_IGN) {  // ignored by whoever started us
            sigaction(signal, &previous_actions[signal], nullptr);
        }
    }
}

SignalCleanup::~SignalCleanup() {
    for (const int signal : ending_signals()) {
        sigaction(signal, &previous_actions[signal], nullptr);
    }
}

void SignalCleanup::set_file(std::size_t slot, const char* name) {
    files_now[slot].store(name);
}

void SignalCleanup::set_directory(std::size_t slot, const char* name) {
    directories_now[slot].store(name);
}

bool SignalCleanup::has_file(std::size_t slot) {
    return files_now[slot].load() != nullptr;
}

}  // namespace qordox_make
