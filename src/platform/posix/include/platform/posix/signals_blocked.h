// The given signals held back while an object lives, the signal mask before put back after:
// for work that a signal's handler must not find half done. A signal that came meanwhile is
// delivered once the mask is put back.
#pragma once

#include <signal.h>

#include <span>

namespace pc::posix {

class SignalsBlocked {
  public:
    explicit SignalsBlocked(std::span<const int> signals);
    ~SignalsBlocked();
    SignalsBlocked(const SignalsBlocked&) = delete;
    SignalsBlocked& operator=(const SignalsBlocked&) = delete;

  private:
    sigset_t previous_;
};

}  // namespace pc::posix
