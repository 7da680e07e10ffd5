#include "e2e/child_process.h"

#include <elf.h>
#include <signal.h>
#include <sys/resource.h>

#include <fstream>
#include <string_view>

namespace e2e {

std::vector<char*> c_strings(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) {
        pointers.push_back(s.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

namespace {

bool is_arm64_program(const std::string& path) {
    Elf64_Ehdr header{};
    std::ifstream file(path, std::ios::binary);
    return file.read(reinterpret_cast<char*>(&header), sizeof header) &&
           std::string_view(reinterpret_cast<const char*>(header.e_ident), SELFMAG) == ELFMAG &&
           header.e_machine == EM_AARCH64;
}

}  // namespace

std::vector<std::string> on_this_machine(std::vector<std::string> argv) {
#if !defined(__aarch64__)
    if (!argv.empty() && is_arm64_program(argv[0])) {
        argv.insert(argv.begin(), {QX_QEMU_AARCH64, "-L", QX_AARCH64_SYSROOT});
    }
#endif
    return argv;
}

void reset_signals_for_exec() {
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    for (int sig = 1; sig < NSIG; ++sig) {
        signal(sig, SIG_DFL);
    }
}

int remaining_ms(std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace e2e
