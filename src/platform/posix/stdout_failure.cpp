#include "platform/posix/stdout_failure.h"

#include <cstdio>
#include <cstring>

#include "platform/posix/program_name.h"

namespace pc::posix {

int tell_stdout_failed(int error) {
    std::fprintf(stderr, "%s: write error: %s\n", program_name(), std::strerror(error));
    return STDOUT_FAILED_STATUS;
}

}  // namespace pc::posix
