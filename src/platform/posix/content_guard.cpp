#include "platform/posix/content_guard.h"

#include <cstdio>

#include "platform/startup.h"

namespace pc::posix {

bool refuse_damaged_content() {
    const char* reason = qordox::content_damage();
    if (reason == nullptr) {
        return false;
    }
    std::fprintf(stderr, "qordox: content damaged (%s); make it again with qordox-make\n", reason);
    return true;
}

}  // namespace pc::posix
