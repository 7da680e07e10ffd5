#include "platform/posix/content_guard.h"

#include <cstdio>

#include "platform/posix/program_name.h"
#include "platform/startup.h"

namespace pc::posix {

bool refuse_damaged_content() {
    const char* reason = qordox::content_damage();
    if (reason == nullptr) {
        return false;
    }
    std::fprintf(stderr, "%s: content damaged (%s); make it again with qordox-make\n",
                 program_name(), reason);
    return true;
}

}  // namespace pc::posix
