#include "e2e/faults/stalling_proxy.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>

namespace test::faults {
namespace {

using Clock = std::chrono::steady_clock;

sockaddr_un address_of(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    return address;
}

int connect_to(const std::string& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = address_of(path);
    if (fd >= 0 && connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

bool send_all(int fd, const char* bytes, std::size_t size) {
    for (std::size_t done = 0; done < size;) {
        const ssize_t written = send(fd, bytes + done, size - done, MSG_NOSIGNAL);
        if (written <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

StallingProxy::StallingProxy(std::string upstream_socket, std::size_t hold_after)
    : upstream_(std::move(upstream_socket)), hold_after_(hold_after) {
    std::string pattern = (std::filesystem::temp_directory_path() / "qordox-proxy-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr || pipe2(wake_, O_CLOEXEC) != 0) {
        error_ = "cannot make the proxy's directory or pipe";
        return;
    }
    directory_ = pattern;
    path_ = directory_ + "/cups.sock";
    listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = address_of(path_);
    if (listener_ < 0 ||
        bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 16) != 0) {
        error_ = std::string("cannot listen on ") + path_ + ": " + std::strerror(errno);
        if (listener_ >= 0) {
            close(listener_);
            listener_ = -1;
        }
        return;
    }
    thread_ = std::thread([this] { run(); });
}

StallingProxy::~StallingProxy() {
    stopping_.store(true);
    if (wake_[1] >= 0) {
        [[maybe_unused]] const ssize_t ignored = write(wake_[1], "x", 1);
    }
    if (thread_.joinable()) {
        thread_.join();
    }
    for (int fd : {listener_, wake_[0], wake_[1]}) {
        if (fd >= 0) {
            close(fd);
        }
    }
    if (!directory_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }
}

bool StallingProxy::wait_held(int timeout_ms) const {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    while (!held_.load()) {
        if (Clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void StallingProxy::release() {
    holding_.store(false);
    [[maybe_unused]] const ssize_t ignored = write(wake_[1], "x", 1);
}

// Moves what is waiting on `from` to `to`; false when either end is closed.
bool StallingProxy::pass(int from, int to) {
    char buffer[16384];
    const ssize_t n = read(from, buffer, sizeof buffer);
    return n > 0 && send_all(to, buffer, static_cast<std::size_t>(n));
}

bool StallingProxy::pass_from_client(Link& link) {
    constexpr std::size_t ANY = static_cast<std::size_t>(-1);
    const bool limited = holding_.load() && link.document;
    const std::size_t most = limited ? hold_after_ + 1 - link.document_sent : ANY;
    char buffer[16384];
    const ssize_t n = read(link.client, buffer, std::min(most, sizeof buffer));
    if (n <= 0 || !send_all(link.server, buffer, static_cast<std::size_t>(n))) {
        return false;
    }
    if (link.document) {
        link.document_sent += static_cast<std::size_t>(n);
        return true;
    }
    link.recent.append(buffer, static_cast<std::size_t>(n));
    std::string lower = link.recent;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    if (lower.find("transfer-encoding: chunked") != std::string::npos) {
        link.document = true;
    }
    if (link.recent.size() > 256) {
        link.recent.erase(0, link.recent.size() - 256);
    }
    return true;
}

void StallingProxy::accept_client(std::vector<Link>& links) {
    const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) {
        return;
    }
    const int server = connect_to(upstream_);
    if (server < 0) {
        close(client);  // no scheduler: the client sees its connection end
        return;
    }
    Link link;
    link.client = client;
    link.server = server;
    links.push_back(link);
}

void StallingProxy::run() {
    std::vector<Link> links;
    while (!stopping_.load()) {
        std::vector<pollfd> fds = {{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        for (const Link& link : links) {
            const bool held = link.held(holding_.load(), hold_after_);
            fds.push_back({held ? -1 : link.client, POLLIN, 0});
            fds.push_back({link.server, POLLIN, 0});
        }
        if (poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) {
            break;
        }
        if (fds[1].revents != 0) {
            char drained[64];
            [[maybe_unused]] const ssize_t ignored = read(wake_[0], drained, sizeof drained);
        }
        std::vector<Link> kept;
        for (std::size_t i = 0; i < links.size(); ++i) {
            Link& link = links[i];
            bool open = true;
            if (fds[2 + 2 * i].revents != 0) {
                open = pass_from_client(link);
            }
            if (open && fds[3 + 2 * i].revents != 0) {
                open = pass(link.server, link.client);
            }
            if (open) {
                kept.push_back(link);
            } else {
                close(link.client);
                close(link.server);
            }
        }
        links = std::move(kept);
        for (const Link& link : links) {
            if (link.held(holding_.load(), hold_after_)) {
                held_.store(true);
            }
        }
        if (fds[0].revents != 0) {
            accept_client(links);
        }
    }
    for (const Link& link : links) {
        close(link.client);
        close(link.server);
    }
}

}  // namespace test::faults
