#include "platform/posix/program_name.h"

#include <cstring>
#include <string>

namespace pc::posix {
namespace {

std::string& name() {
    static std::string value = "qordox";
    return value;
}

}  // namespace

void set_program_name(const char* argv0) {
    if (argv0 == nullptr || argv0[0] == '\0') {
        return;
    }
    const char* slash = std::strrchr(argv0, '/');
    name() = slash != nullptr ? slash + 1 : argv0;
}

const char* program_name() {
    return name().c_str();
}

}  // namespace pc::posix
