#include "platform/host.h"

#include <cstdio>
#include <cstdlib>

namespace pc {
namespace {

Host* the_host = nullptr;

[[noreturn]] void no_host(const char* why) {
    std::fprintf(stderr, "qordox: %s\n", why);
    std::abort();
}

}  // namespace

Host& host() {
    if (the_host == nullptr) {
        no_host("no host was handed to the PC (the program's entry calls pc::run_program)");
    }
    return *the_host;
}

void use_host(Host& host) {
    if (the_host != nullptr && the_host != &host) {
        no_host("a second host was handed to the PC; a program runs on one host");
    }
    the_host = &host;
}

void Host::refuse_to_run(std::string_view line) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace pc
