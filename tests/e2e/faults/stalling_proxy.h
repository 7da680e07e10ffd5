// A Unix socket in front of a CUPS scheduler's, for putting a print job in the middle: every
// connection is passed through to the scheduler both ways, except that one that sends a
// chunked request (a document of unknown length: a print job's) is held once `hold_after`
// bytes of it have passed: what it sends beyond stays unread, so its client waits for the
// scheduler's answer, until `release`. When the scheduler closes a connection (it stops, or
// drops a job), the client's is closed too.
//
//   StallingProxy proxy(cups.socket_path(), 2048);
//   options.env.emplace_back("CUPS_SERVER", proxy.socket_path());
//   ... F2 in the viewer ...
//   proxy.wait_held();   // the program is in the middle of the job
//   proxy.release();
#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test::faults {

class StallingProxy {
  public:
    StallingProxy(std::string upstream_socket, std::size_t hold_after);
    ~StallingProxy();
    StallingProxy(const StallingProxy&) = delete;
    StallingProxy& operator=(const StallingProxy&) = delete;

    // False (with `error`) when the socket could not be made.
    bool listening() const { return listener_ >= 0; }
    const std::string& error() const { return error_; }
    const std::string& socket_path() const { return path_; }

    // Until a connection is held; false after `timeout_ms`.
    bool wait_held(int timeout_ms = 10000) const;
    // Lets every held connection go on, and holds no more.
    void release();

  private:
    struct Link {
        int client = -1;
        int server = -1;
        std::string recent;             // the last bytes sent, to find the request's headers in
        bool document = false;          // a chunked request has begun
        std::size_t document_sent = 0;  // its bytes since
        bool held(bool holding, std::size_t hold_after) const {
            return holding && document && document_sent > hold_after;
        }
    };
    // Passes what the client sent, up to the holding limit, and notes a document's start.
    bool pass_from_client(Link& link);
    void run();
    void accept_client(std::vector<Link>& links);
    static bool pass(int from, int to);

    std::string upstream_;
    std::size_t hold_after_;
    std::string directory_;
    std::string path_;
    std::string error_;
    int listener_ = -1;
    int wake_[2] = {-1, -1};
    std::atomic<bool> holding_{true};
    std::atomic<bool> held_{false};
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace test::faults
