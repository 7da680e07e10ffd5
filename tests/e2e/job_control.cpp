#include "e2e/job_control.h"

#include <fstream>
#include <string>

namespace test::e2e {
namespace {

// A word for bash, quoted.
std::string quoted(const std::string& word) {
    std::string out = "'";
    for (char ch : word) {
        out += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    }
    return out + "'";
}

}  // namespace

LaunchOptions as_shell_job(LaunchOptions options) {
    std::string command = quoted(options.program);
    for (const std::string& arg : options.args) {
        command += " " + quoted(arg);
    }
    options.program = "/bin/bash";
    options.args = {"-c", "set -m; " + command + "; read -r _; fg"};
    return options;
}

pid_t job_pid(const PtySession& run) {
    const std::string shell = std::to_string(run.pid());
    std::ifstream children("/proc/" + shell + "/task/" + shell + "/children");
    pid_t child = 0;
    children >> child;
    return child;
}

char process_state(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const auto end_of_name = line.rfind(')');
    return end_of_name != std::string::npos && end_of_name + 2 < line.size() ? line[end_of_name + 2]
                                                                             : '?';
}

}  // namespace test::e2e
