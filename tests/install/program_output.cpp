/*
 * Starts a program without a terminal, under this process's environment merged with the caller's
 * variables, and reduces the finished run to a status and two captured texts.
 */
#include "install/program_output.h"

#include <map>

#include "e2e/pty_harness.h"

extern char** environ;

namespace test::install {
namespace {

// Long enough for lintian on a busy machine; a program that hangs fails its test instead of
// holding up the whole run.
constexpr int PROGRAM_TIMEOUT_MS = 120000;

std::vector<std::string> environment_with(
    const std::vector<std::pair<std::string, std::string>>& env) {
    // A map keeps one entry for each name, so a caller's value replaces the inherited one instead
    // of standing beside it as a duplicate.
    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const auto equals = text.find('=');
        variables[text.substr(0, equals)] =
            equals == std::string::npos ? "" : text.substr(equals + 1);
    }
    for (const auto& [name, value] : env) {
        variables[name] = value;
    }
    std::vector<std::string> strings;
    for (const auto& [name, value] : variables) {
        strings.push_back(std::string(name).append("=").append(value));
    }
    return strings;
}

}  // namespace

ProgramOutput run_program(const std::vector<std::string>& argv,
                          const std::vector<std::pair<std::string, std::string>>& env) {
    e2e::DetachedRun run =
        e2e::run_without_terminal(argv, environment_with(env), PROGRAM_TIMEOUT_MS);
    ProgramOutput result;
    // A run that did not exit normally has no code to report; -1 lies outside the 0 to 255 of real
    // exit statuses.
    result.status = run.status.exited ? run.status.code : -1;
    result.out = std::move(run.stdout_text);
    result.err = std::move(run.stderr_text);
    return result;
}

}  // namespace test::install
