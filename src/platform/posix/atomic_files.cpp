#include "platform/posix/atomic_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace pc::posix {
namespace {

std::string directory_of(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::string base_name_of(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

constexpr std::size_t BUFFER_BYTES = 64 * 1024;

mode_t creation_mode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// A file that this user may not write, or that has no write permission for anyone (read-only
// even for the superuser, whom access() would let through).
bool read_only(const char* name, const struct stat& status) {
    return access(name, W_OK) != 0 || (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// The names of the temporary files that exist now, where a signal handler can read them: an
// entry is claimed before its file is made (mkstemp writes the name in place) and freed once
// the file is renamed or removed.
struct TemporaryName {
    std::atomic<bool> claimed{false};
    std::atomic<bool> live{false};
    char path[PATH_MAX] = {};
};
// Zero at load time, with no initialising code that would touch all of its pages.
constinit std::array<TemporaryName, 16> temporaries;
static_assert(std::atomic<bool>::is_always_lock_free);

// A new temporary file from `pattern` (ending in XXXXXX): its descriptor, its name in `path`,
// and its entry in `entry` (-1 when every entry is taken or the name is too long: the file is
// then only left behind by a signal).
int make_temporary(std::string& path, int& entry) {
    entry = -1;
    for (std::size_t i = 0; i < temporaries.size() && path.size() < PATH_MAX; ++i) {
        if (!temporaries[i].claimed.exchange(true)) {
            entry = static_cast<int>(i);
            break;
        }
    }
    if (entry < 0) {
        return mkstemp(path.data());
    }
    TemporaryName& name = temporaries[static_cast<std::size_t>(entry)];
    std::memcpy(name.path, path.c_str(), path.size() + 1);
    name.live.store(true);
    const int fd = mkstemp(name.path);
    path = name.path;
    if (fd < 0) {
        name.live.store(false);
        name.claimed.store(false);
        entry = -1;
    }
    return fd;
}

void forget_temporary(int entry) {
    if (entry >= 0) {
        temporaries[static_cast<std::size_t>(entry)].live.store(false);
        temporaries[static_cast<std::size_t>(entry)].claimed.store(false);
    }
}

}  // namespace

void AtomicFiles::remove_temporaries() {
    for (TemporaryName& name : temporaries) {
        if (name.live.exchange(false)) {
            unlink(name.path);
        }
    }
}

int AtomicFiles::create(const char* name) {
    const std::string final_path = name;
    struct stat existing {};
    mode_t mode = creation_mode();
    if (stat(name, &existing) == 0) {
        if (!S_ISREG(existing.st_mode) || read_only(name, existing)) {
            return -1;
        }
        mode = existing.st_mode & 07777;  // the replacement keeps the old file's permissions
    }
    std::string temp_path = directory_of(final_path) + "/." + base_name_of(final_path) + ".XXXXXX";
    int entry = -1;
    const int fd = make_temporary(temp_path, entry);
    if (fd < 0) {
        return -1;
    }
    fchmod(fd, mode);
    open_[fd] = Pending{fd, temp_path, final_path, {}, false, entry};
    return fd;
}

bool AtomicFiles::flush(Pending& pending) {
    std::string_view bytes = pending.buffered;
    while (!bytes.empty() && !pending.failed) {
        const ssize_t written = ::write(pending.fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            pending.failed = true;
            break;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    pending.buffered.clear();
    return !pending.failed;
}

bool AtomicFiles::write(int handle, std::string_view bytes) {
    auto it = open_.find(handle);
    if (it == open_.end()) {
        return false;
    }
    Pending& pending = it->second;
    pending.buffered.append(bytes);
    if (pending.buffered.size() >= BUFFER_BYTES) {
        flush(pending);
    }
    return !pending.failed;
}

bool AtomicFiles::commit(int handle) {
    auto it = open_.find(handle);
    if (it == open_.end()) {
        return false;
    }
    Pending pending = it->second;
    open_.erase(it);
    bool ok = flush(pending);
    ok = ok && fsync(pending.fd) == 0;
    ok = (close(pending.fd) == 0) && ok;
    if (ok && rename(pending.temp_path.c_str(), pending.final_path.c_str()) == 0) {
        forget_temporary(pending.temporary);
        return true;
    }
    unlink(pending.temp_path.c_str());
    forget_temporary(pending.temporary);
    return false;
}

void AtomicFiles::abandon(int handle) {
    auto it = open_.find(handle);
    if (it == open_.end()) {
        return;
    }
    close(it->second.fd);
    unlink(it->second.temp_path.c_str());
    forget_temporary(it->second.temporary);
    open_.erase(it);
}

void AtomicFiles::abandon_all() {
    while (!open_.empty()) {
        abandon(open_.begin()->first);
    }
}

}  // namespace pc::posix
