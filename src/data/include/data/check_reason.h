// Filling in the reason of a failed content check (inside the check only).
#pragma once

#include <cstdarg>
#include <cstdio>

#include "data/content_check.h"

namespace qordox {

// Writes the reason, cut to fit, and returns false, so that a check can end with
// `return fail(result, ...)`.
[[gnu::format(printf, 2, 3)]] inline bool fail(ContentCheck& result, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(result.reason, sizeof result.reason, format, args);
    va_end(args);
    return false;
}

}  // namespace qordox
