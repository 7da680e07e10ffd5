// Runs a program (no shell) with standard output and standard error captured apart, standard
// input from /dev/null, and no controlling terminal to fall back on.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace test::install {

struct ProgramOutput {
    int status = -1;  // the exit status; -1 when it did not exit normally
    std::string out;
    std::string err;
};

// `argv[0]` is the program's path; `env` adds to (or overrides) this process's environment.
ProgramOutput run_program(const std::vector<std::string>& argv,
                          const std::vector<std::pair<std::string, std::string>>& env = {});

}  // namespace test::install
