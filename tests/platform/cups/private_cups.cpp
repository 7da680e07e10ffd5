#include "platform/cups/private_cups.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Generous: a loaded CI machine may be slow, and only a broken set-up ever waits this long.
constexpr auto START_TIME_OUT = std::chrono::seconds(30);
constexpr auto JOBS_TIME_OUT = std::chrono::seconds(60);
constexpr auto STOP_TIME_OUT = std::chrono::seconds(10);
constexpr auto POLL_PAUSE = std::chrono::milliseconds(20);

// A program in PATH or in the system directories where Debian puts the CUPS tools.
std::string find_program(const std::string& name) {
    std::string dirs = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    dirs += ":/usr/sbin:/sbin:/usr/bin:/bin";
    std::stringstream list(dirs);
    for (std::string dir; std::getline(list, dir, ':');) {
        std::string path = dir + "/";
        path += name;
        if (!dir.empty() && access(path.c_str(), X_OK) == 0) {
            return path;
        }
    }
    return {};
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool write_file(const std::string& path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    return static_cast<bool>(out);
}

std::vector<char*> argv_of(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    return argv;
}

}  // namespace

PrivateCups::PrivateCups() {
    std::string pattern = (fs::temp_directory_path() / "qordox-cups-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        error_ = "cannot make a private directory";
        return;
    }
    root_ = pattern;
    // The scheduler runs its filters as an unprivileged user, who must reach the spool.
    chmod(root_.c_str(), 0755);
    for (const char* dir : {"etc/ppd", "spool/tmp", "cache", "log", "run", "state", "out"}) {
        fs::create_directories(root_ + "/" + dir);
    }
    socket_ = root_ + "/run/cups.sock";

    const char* home = std::getenv("HOME");
    had_home_ = home != nullptr;
    saved_home_ = had_home_ ? home : "";
    setenv("HOME", root_.c_str(), 1);
    setenv("CUPS_SERVER", socket_.c_str(), 1);
    unsetenv("LPDEST");
    unsetenv("PRINTER");
    cupsSetServer(nullptr);  // libcups reads CUPS_SERVER afresh
}

PrivateCups::~PrivateCups() {
    stop();
    if (had_home_) {
        setenv("HOME", saved_home_.c_str(), 1);
    } else {
        unsetenv("HOME");
    }
    unsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
    if (!root_.empty()) {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
}

bool PrivateCups::cupsd_installed() {
    return !find_program("cupsd").empty();
}

bool PrivateCups::write_configuration() {
    const std::string& r = root_;
    const std::string files = "ServerRoot " + r + "/etc\n" + "RequestRoot " + r + "/spool\n" +
                              "TempDir " + r + "/spool/tmp\n" + "CacheDir " + r + "/cache\n" +
                              "StateDir " + r + "/state\n" + "ServerBin /usr/lib/cups\n" +
                              "DataDir /usr/share/cups\n" + "AccessLog " + r + "/log/access_log\n" +
                              "ErrorLog " + r + "/log/error_log\n" + "PageLog " + r +
                              "/log/page_log\n" + "FileDevice Yes\n";
    const std::string daemon = "Listen " + socket_ + "\n" +
                               "Browsing No\n"
                               "BrowseLocalProtocols none\n"
                               "WebInterface No\n"
                               "DefaultAuthType None\n"
                               "<Policy default>\n"
                               "<Limit All>\n"
                               "Order allow,deny\n"
                               "Allow all\n"
                               "</Limit>\n"
                               "</Policy>\n";
    return write_file(r + "/etc/cups-files.conf", files) &&
           write_file(r + "/etc/cupsd.conf", daemon);
}

bool PrivateCups::socket_answers() const {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) {
        return false;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socket_.c_str(), sizeof address.sun_path - 1);
    const bool answers =
        connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return answers;
}

std::string PrivateCups::log_tail() const {
    const std::string log = read_file(root_ + "/log/error_log") + read_file(root_ + "/log/cupsd");
    return log.size() > 2000 ? log.substr(log.size() - 2000) : log;
}

bool PrivateCups::start() {
    const std::string cupsd = find_program("cupsd");
    if (root_.empty()) {
        return false;
    }
    if (cupsd.empty() || !write_configuration()) {
        error_ = "cupsd or its configuration is missing";
        return false;
    }
    const std::string conf = root_ + "/etc/cupsd.conf";
    const std::string files = root_ + "/etc/cups-files.conf";
    const std::string output = root_ + "/log/cupsd";
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
        // The scheduler must not outlive a test that crashes.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) {
            _exit(1);
        }
        const int log = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (log >= 0) {
            dup2(log, STDOUT_FILENO);
            dup2(log, STDERR_FILENO);
        }
        execl(cupsd.c_str(), "cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(), nullptr);
        _exit(127);
    }
    if (pid_ < 0) {
        error_ = "cannot fork";
        return false;
    }
    const auto deadline = Clock::now() + START_TIME_OUT;
    while (Clock::now() < deadline) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            error_ = "cupsd ended at start (status " + std::to_string(status) + "):\n" + log_tail();
            return false;
        }
        if (socket_answers()) {
            return true;
        }
        std::this_thread::sleep_for(POLL_PAUSE);
    }
    error_ = "cupsd did not open its socket:\n" + log_tail();
    stop();
    return false;
}

void PrivateCups::stop() {
    if (pid_ <= 0) {
        return;
    }
    kill(pid_, SIGTERM);
    kill(pid_, SIGCONT);  // a frozen scheduler takes the SIGTERM only once it runs again
    const auto deadline = Clock::now() + STOP_TIME_OUT;
    while (waitpid(pid_, nullptr, WNOHANG) == 0) {
        if (Clock::now() >= deadline) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            break;
        }
        std::this_thread::sleep_for(POLL_PAUSE);
    }
    pid_ = -1;
}

void PrivateCups::freeze() {
    if (pid_ > 0) {
        kill(pid_, SIGSTOP);
    }
}

bool PrivateCups::run_tool(const std::vector<std::string>& args) {
    std::vector<std::string> resolved = args;
    resolved[0] = find_program(args[0]);
    if (resolved[0].empty()) {
        error_ = args[0] + " is not installed";
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string log = root_ + "/log/tools";
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    std::vector<char*> argv = argv_of(resolved);
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        error_ = args[0] + " failed:\n" + read_file(log);
        return false;
    }
    return true;
}

bool PrivateCups::add_passthrough_queue(const std::string& name) {
    return run_tool(
        {"lpadmin", "-p", name, "-E", "-v", "file://" + output_path(name), "-P", PASSTHRU_PPD});
}

bool PrivateCups::make_default(const std::string& name) {
    return run_tool({"lpadmin", "-d", name});
}

bool PrivateCups::start_with_default_queue(const std::string& name) {
    return start() && add_passthrough_queue(name) && make_default(name);
}

bool PrivateCups::wait_until_jobs_done(const std::string& queue) {
    const auto deadline = Clock::now() + JOBS_TIME_OUT;
    while (Clock::now() < deadline) {
        cups_job_t* jobs = nullptr;
        const int active =
            cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ACTIVE);
        cupsFreeJobs(active, jobs);
        if (active == 0) {
            return true;
        }
        std::this_thread::sleep_for(POLL_PAUSE);
    }
    error_ = "jobs of " + queue + " still pending:\n" + log_tail();
    return false;
}

int PrivateCups::jobs_of(const std::string& queue, int* completed) {
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
    if (completed != nullptr) {
        *completed = 0;
        for (int i = 0; i < count; ++i) {
            *completed += jobs[i].state == IPP_JSTATE_COMPLETED ? 1 : 0;
        }
    }
    cupsFreeJobs(count, jobs);
    return count;
}

std::string PrivateCups::output_path(const std::string& queue) const {
    return root_ + "/out/" + queue + ".out";
}

std::string PrivateCups::output_of(const std::string& queue) const {
    return read_file(output_path(queue));
}

}  // namespace test
