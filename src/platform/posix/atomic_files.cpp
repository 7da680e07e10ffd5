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
#include <optional>

namespace pc::posix {
namespace {

std::string base_name_of(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

mode_t creation_mode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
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
    const WriteTarget target = find_write_target(name);
    if (target.way == WriteWay::replace) {
        const int fd = create_replacement(name, target);
        if (fd >= 0 || !target.exists) {
            return fd;  // without a file there, none is made unless it can be made beside it
        }
    }
    return target.way == WriteWay::refused ? -1 : open_in_place(name);
}

int AtomicFiles::create_replacement(const std::string& name, const WriteTarget& target) {
    std::string temp_path = directory_of(name) + "/." + base_name_of(name) + ".XXXXXX";
    int entry = -1;
    const int fd = make_temporary(temp_path, entry);
    if (fd < 0) {
        return -1;
    }
    const bool same_group = !target.exists || target.group == getegid() ||
                            fchown(fd, static_cast<uid_t>(-1), target.group) == 0;
    if (!same_group || fchmod(fd, target.exists ? target.mode : creation_mode()) != 0) {
        close(fd);
        unlink(temp_path.c_str());
        forget_temporary(entry);
        return -1;
    }
    open_.add(fd, Pending{fd, temp_path, name, entry, true});
    return fd;
}

int AtomicFiles::open_in_place(const std::string& name) {
    const OpenedInPlace opened = posix::open_in_place(name);
    if (opened.fd >= 0) {
        open_.add(opened.fd, Pending{opened.fd, {}, name, -1, opened.regular});
    }
    return opened.fd;
}

std::size_t AtomicFiles::write_some(const Pending& pending, std::string_view bytes) {
    for (;;) {
        const ssize_t written = ::write(pending.fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        return written > 0 ? static_cast<std::size_t>(written) : 0;
    }
}

bool AtomicFiles::write(int handle, std::string_view bytes) {
    return open_.write(handle, bytes, write_some);
}

bool AtomicFiles::commit(int handle) {
    std::optional<OpenFiles<Pending>::Finished> finished = open_.take_written(handle, write_some);
    if (!finished) {
        return false;
    }
    const Pending& pending = finished->file;
    bool ok = finished->written && (!pending.regular || fsync(pending.fd) == 0);
    ok = (close(pending.fd) == 0) && ok;
    if (pending.temp_path.empty()) {
        return ok;  // written in place: there is nothing to rename, or to take back
    }
    if (ok && rename(pending.temp_path.c_str(), pending.final_path.c_str()) == 0) {
        forget_temporary(pending.temporary);
        return true;
    }
    unlink(pending.temp_path.c_str());
    forget_temporary(pending.temporary);
    return false;
}

void AtomicFiles::abandon(int handle) {
    const std::optional<Pending> pending = open_.take(handle);
    if (!pending) {
        return;
    }
    close(pending->fd);
    if (!pending->temp_path.empty()) {
        unlink(pending->temp_path.c_str());
    }
    forget_temporary(pending->temporary);
}

void AtomicFiles::abandon_all() {
    while (const std::optional<int> handle = open_.any_handle()) {
        abandon(*handle);
    }
}

}  // namespace pc::posix
