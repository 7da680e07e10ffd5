#include "install/program_output.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "e2e/child_process.h"
#include "support/file_bytes.h"

extern char** environ;

namespace install_test {
namespace {

std::vector<std::string> environment_with(
    const std::vector<std::pair<std::string, std::string>>& env) {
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
        strings.push_back(name + "=" + value);
    }
    return strings;
}

}  // namespace

ProgramOutput run_program(const std::vector<std::string>& argv,
                          const std::vector<std::pair<std::string, std::string>>& env) {
    char scratch[] = "/tmp/qordox-run-XXXXXX";
    ProgramOutput result;
    if (mkdtemp(scratch) == nullptr) {
        return result;
    }
    const std::string out = std::string(scratch) + "/out";
    const std::string err = std::string(scratch) + "/err";
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);  // no controlling terminal

    std::vector<std::string> args = argv;
    std::vector<std::string> variables = environment_with(env);
    pid_t pid = -1;
    if (posix_spawn(&pid, args[0].c_str(), &files, &attributes, e2e::c_strings(args).data(),
                    e2e::c_strings(variables).data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    result.out = test::file_bytes(out);
    result.err = test::file_bytes(err);
    std::filesystem::remove_all(scratch);
    return result;
}

}  // namespace install_test
