#include "platform/posix/signals_blocked.h"

namespace pc::posix {

SignalsBlocked::SignalsBlocked(std::span<const int> signals) {
    sigset_t blocked;
    sigemptyset(&blocked);
    for (const int signal : signals) {
        sigaddset(&blocked, signal);
    }
    sigprocmask(SIG_BLOCK, &blocked, &previous_);
}

SignalsBlocked::~SignalsBlocked() {
    sigprocmask(SIG_SETMASK, &previous_, nullptr);
}

}  // namespace pc::posix
