// Standard output that could not be written whole (a full disk, a closed pipe) is told as any
// tool tells it, "NAME: write error: REASON" under the program's name, and the program ends
// with STDOUT_FAILED_STATUS.
#pragma once

namespace pc::posix {

inline constexpr int STDOUT_FAILED_STATUS = 1;

// Tells it on standard error; `error` is the errno value of the failed write. Returns
// STDOUT_FAILED_STATUS.
int tell_stdout_failed(int error);

}  // namespace pc::posix
