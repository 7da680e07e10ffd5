#include "platform/host.h"

#include <cstdio>

namespace pc {

void Host::refuse_to_run(std::string_view line) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace pc
