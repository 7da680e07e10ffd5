// A CUPS scheduler of the test's own: cupsd in the foreground with its configuration, spool,
// logs and socket in a private directory, queues whose output files the test reads, and
// CUPS_SERVER (and HOME, for libcups' per-user files) pointed at it for this process. The
// scheduler is stopped by its pid when the object goes, and dies with the test process if
// that ends first. Nothing here touches the machine's own CUPS.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace test {

class PrivateCups {
  public:
    // Makes the private directory and points this process's libcups at a socket there; no
    // scheduler runs yet.
    PrivateCups();
    ~PrivateCups();
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    static bool cupsd_installed();
    // Why a test that needs a scheduler is skipped where cupsd is not installed.
    static constexpr const char* NOT_INSTALLED =
        "cupsd is not installed (Debian package cups): no scheduler to test";

    // Starts cupsd and waits until its socket answers; false (and `error()`) when it does not.
    bool start();
    void stop();
    // Stops the scheduler where it stands (SIGSTOP): its socket takes connections and requests
    // but nothing answers them. stop() ends it all the same.
    void freeze();
    const std::string& error() const { return error_; }

    // A queue that hands each job's bytes unchanged to its output file.
    bool add_passthrough_queue(const std::string& name);
    bool make_default(const std::string& name);
    // start(), then a passthrough queue `name` made the default destination.
    bool start_with_default_queue(const std::string& name);
    // Runs a CUPS command-line tool (lpadmin, cupsreject, ...) on this scheduler, no shell.
    bool run_tool(const std::vector<std::string>& argv);

    // Waits until no job of the queue is pending or printing; false after a long time-out.
    bool wait_until_jobs_done(const std::string& queue);
    // Jobs of the queue in any state, and how many of them completed.
    int jobs_of(const std::string& queue, int* completed = nullptr);
    std::string output_path(const std::string& queue) const;
    std::string output_of(const std::string& queue) const;

    const std::string& root() const { return root_; }
    const std::string& socket_path() const { return socket_; }

  private:
    bool write_configuration();
    bool socket_answers() const;
    std::string log_tail() const;

    std::string root_;
    std::string socket_;
    std::string saved_home_;
    bool had_home_ = false;
    pid_t pid_ = -1;
    std::string error_;
};

}  // namespace test
