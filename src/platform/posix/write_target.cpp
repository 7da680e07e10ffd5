#include "platform/posix/write_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace pc::posix {
namespace {

constexpr mode_t ANY_WRITE = S_IWUSR | S_IWGRP | S_IWOTH;

// An own file that this user may write: with its owner's write bit, or for the superuser any
// write bit (a file with none is read-only even for the superuser).
bool own_file_writable(const struct stat& status) {
    return (status.st_mode & (geteuid() == 0 ? ANY_WRITE : S_IWUSR)) != 0;
}

bool replacing_is_safe(const std::string& name, const struct stat& status) {
    return S_ISREG(status.st_mode) && status.st_nlink == 1 && status.st_uid == geteuid() &&
           access(directory_of(name).c_str(), W_OK | X_OK) == 0;
}

int open_retrying(const std::string& name, int flags) {
    int fd = -1;
    do {
        fd = open(name.c_str(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

}  // namespace

std::string directory_of(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

WriteTarget find_write_target(const std::string& name) {
    WriteTarget target;
    struct stat status {};
    if (lstat(name.c_str(), &status) != 0) {
        target.way = errno == ENOENT ? WriteWay::replace : WriteWay::refused;
        return target;
    }
    target.exists = true;
    if (!replacing_is_safe(name, status)) {
        target.way = WriteWay::in_place;
        return target;
    }
    target.mode = status.st_mode & 07777;
    target.group = status.st_gid;
    target.way = own_file_writable(status) ? WriteWay::replace : WriteWay::refused;
    return target;
}

OpenedInPlace open_in_place(const std::string& name) {
    // Not truncated yet, and not blocking: what stands there is known only from the descriptor.
    const int fd = open_retrying(name, O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return {};
    }
    struct stat status {};
    const bool looked = fstat(fd, &status) == 0;
    const bool regular = looked && S_ISREG(status.st_mode);
    const bool usable = regular ? (status.st_mode & ANY_WRITE) != 0 && ftruncate(fd, 0) == 0
                                : looked && S_ISCHR(status.st_mode);
    if (!usable || fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        close(fd);
        return {};
    }
    return {fd, regular};
}

}  // namespace pc::posix
