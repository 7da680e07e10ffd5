#include "platform/posix/write_target.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace pc::posix {
namespace {

// As many links as the system itself follows before it gives up with ELOOP.
constexpr int MAX_LINK_HOPS = 40;

// `name` with the symbolic links of its last part followed, as open() follows them.
std::optional<std::string> follow_links(std::string path) {
    for (int hop = 0; hop < MAX_LINK_HOPS; ++hop) {
        struct stat status {};
        if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return path;
        }
        std::string link(PATH_MAX, '\0');
        const ssize_t length = readlink(path.c_str(), link.data(), link.size());
        if (length < 0 || static_cast<std::size_t>(length) >= link.size()) {
            return std::nullopt;
        }
        link.resize(static_cast<std::size_t>(length));
        path = link.front() == '/' ? link : directory_of(path) + "/" + link;
    }
    return std::nullopt;
}

// A file that this user may not write, or that has no write permission for anyone (read-only
// even for the superuser, whom access() would let through).
bool read_only(const std::string& path, const struct stat& status) {
    return access(path.c_str(), W_OK) != 0 || (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool replacing_is_safe(const std::string& path, const struct stat& status) {
    return status.st_nlink == 1 && status.st_uid == geteuid() &&
           access(directory_of(path).c_str(), W_OK | X_OK) == 0;
}

}  // namespace

std::string directory_of(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::optional<WriteTarget> find_write_target(const std::string& name) {
    std::optional<std::string> path = follow_links(name);
    if (!path) {
        return std::nullopt;
    }
    WriteTarget target;
    target.path = *path;
    struct stat status {};
    if (stat(target.path.c_str(), &status) != 0) {
        target.way = errno == ENOENT ? WriteWay::replace : WriteWay::refused;
        return target;
    }
    target.exists = true;
    target.mode = status.st_mode & 07777;
    target.group = status.st_gid;
    if (!S_ISREG(status.st_mode) || read_only(target.path, status)) {
        target.way = WriteWay::refused;
    } else {
        target.way =
            replacing_is_safe(target.path, status) ? WriteWay::replace : WriteWay::in_place;
    }
    return target;
}

}  // namespace pc::posix
