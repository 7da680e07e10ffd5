#include "qordox_make/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/posix/fd_io.h"
#include "platform/posix/signals_blocked.h"
#include "qordox_make/signal_cleanup.h"
#include "tool_files.h"

namespace qordox_make {
namespace {

std::string reason(const std::string& path, const char* what) {
    return path + ": " + what + ": " + std::strerror(errno);
}

// Hidden, in the target's own directory, so that the rename stays on one file system.
std::string temporary_pattern(const std::string& path) {
    const std::filesystem::path target(path);
    const std::filesystem::path directory = target.has_parent_path() ? target.parent_path() : ".";
    return (directory / ("." + target.filename().string() + ".XXXXXX")).string();
}

// A temporary file known to the signal handler from its creation to its removal or rename.
struct Temporary {
    std::string name;
    std::size_t slot = 0;
};

void forget(const Temporary& temporary) {
    SignalCleanup::set_file(temporary.slot, nullptr);
}

void remove_temporary(const Temporary& temporary) {
    const pc::posix::SignalsBlocked blocked(ending_signals());
    ::unlink(temporary.name.c_str());
    forget(temporary);
}

// The bytes in a new temporary file beside `path`, on disk; false with `error` set.
bool write_temporary(const OutputFile& file, Temporary& temporary, std::string& error) {
    const std::string& path = file.path;
    temporary.name = temporary_pattern(path);
    int fd = -1;
    {
        const pc::posix::SignalsBlocked blocked(ending_signals());
        fd = ::mkostemp(temporary.name.data(), O_CLOEXEC);
        if (fd >= 0) {
            SignalCleanup::set_file(temporary.slot, temporary.name.c_str());
        }
    }
    if (fd < 0) {
        const std::string directory = std::filesystem::path(temporary.name).parent_path().string();
        error = reason(directory, "cannot create a file there");
        return false;
    }
    bool written = true;
    for (const std::string_view piece : file.pieces) {
        written = written && pc::posix::write_fully(fd, piece);
    }
    written = written && ::fchmod(fd, file.mode) == 0 && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (!written) {
        error = reason(path, "cannot write");
        remove_temporary(temporary);
        return false;
    }
    return true;
}

// Refuses a target that exists and is not a regular file once its links are followed: a
// rename would put the file in place of a directory, a device or a FIFO.
bool check_target(const std::string& path, std::string& error) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        error =
            path + ": is " + tool_files::kind_of_file(info.st_mode) + "; cannot put a file there";
        return false;
    }
    return true;
}

// One target's step into place, with what it takes to undo it.
struct Replacement {
    std::string target;
    std::string old_copy;  // a second name of the old file while it is kept
    bool had_old = false;

    // The old file kept under a hidden name: a second link to one's own file (the target
    // stays in place), else the old file moved aside. (A second name of another user's file
    // might not be removable again, in a sticky directory.)
    bool keep_old(const Temporary& temporary, std::string& error) {
        struct stat info {};
        had_old = ::lstat(target.c_str(), &info) == 0;
        old_copy = temporary.name + ".old";
        const bool own = had_old && info.st_uid == ::geteuid();
        if (!had_old || (own && ::link(target.c_str(), old_copy.c_str()) == 0) ||
            ::rename(target.c_str(), old_copy.c_str()) == 0) {
            return true;
        }
        error = reason(target, "cannot replace");
        return false;
    }

    // The old file back under its name, when there was one. (When the target is still the
    // old file, the rename does nothing and the unlink drops the second name.)
    void put_old_back() const {
        if (had_old) {
            ::rename(old_copy.c_str(), target.c_str());
            ::unlink(old_copy.c_str());
        }
    }

    // As before the new file came: the old file in place, or none where there was none.
    void undo() const {
        if (had_old) {
            put_old_back();
        } else {
            ::unlink(target.c_str());
        }
    }
};

// Each temporary renamed over its target, in order. When one cannot be, the targets renamed
// before it are put back as they were. The ending signals wait until it is over.
bool rename_all(const std::vector<OutputFile>& files, std::vector<Temporary>& temporaries,
                std::string& error) {
    const pc::posix::SignalsBlocked blocked(ending_signals());
    std::vector<Replacement> done;
    for (std::size_t i = 0; i < files.size(); ++i) {
        Replacement step{files[i].path, "", false};
        // A single file needs no undo: its one rename is whole or nothing.
        if (files.size() > 1 && !step.keep_old(temporaries[i], error)) {
            break;
        }
        if (::rename(temporaries[i].name.c_str(), step.target.c_str()) != 0) {
            error = reason(step.target, "cannot replace");
            step.put_old_back();
            break;
        }
        forget(temporaries[i]);
        done.push_back(step);
    }
    const bool all = done.size() == files.size();
    for (auto step = done.rbegin(); step != done.rend(); ++step) {
        if (!all) {
            step->undo();
        } else if (step->had_old) {
            ::unlink(step->old_copy.c_str());  // the old file's second name, no longer needed
        }
    }
    return all;
}

// The missing directories of a path, made from the top down and named in the signal cleanup's
// slots as they are made, so that a signal removes them too; removed again, or kept.
class MadeDirectories {
  public:
    MadeDirectories() { made_.reserve(SignalCleanup::MAX_DIRECTORIES); }  // names never move
    MadeDirectories(const MadeDirectories&) = delete;
    MadeDirectories& operator=(const MadeDirectories&) = delete;

    // False with `error` set ("DIR: cannot create the directory: reason").
    bool make(const std::string& directory, std::string& error) {
        std::filesystem::path path;
        for (const std::filesystem::path& part : std::filesystem::path(directory)) {
            path /= part;
            if (part.empty() || is_directory(path)) {
                continue;
            }
            if (made_.size() == SignalCleanup::MAX_DIRECTORIES) {
                errno = ENAMETOOLONG;
            } else if (make_one(path.string()) || (errno == EEXIST && is_directory(path))) {
                continue;  // made here, or by another program meanwhile
            }
            error = reason(directory, "cannot create the directory");
            return false;
        }
        return true;
    }

    // The directories made, emptied of what this run put there, removed: the last made first.
    void remove() {
        const pc::posix::SignalsBlocked blocked(ending_signals());
        for (std::size_t i = made_.size(); i-- > 0;) {
            ::rmdir(made_[i].c_str());
            SignalCleanup::set_directory(i, nullptr);
        }
        made_.clear();
    }

    void keep() {
        const pc::posix::SignalsBlocked blocked(ending_signals());
        for (std::size_t i = 0; i < made_.size(); ++i) {
            SignalCleanup::set_directory(i, nullptr);
        }
        made_.clear();
    }

  private:
    static bool is_directory(const std::filesystem::path& path) {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    }

    bool make_one(const std::string& path) {
        const pc::posix::SignalsBlocked blocked(ending_signals());
        if (::mkdir(path.c_str(), 0777) != 0) {
            return false;
        }
        made_.push_back(path);
        SignalCleanup::set_directory(made_.size() - 1, made_.back().c_str());
        return true;
    }

    std::vector<std::string> made_;
};

// The files written and renamed into place, all or none; the signal cleanup is in force.
bool write_all(const std::vector<OutputFile>& files, std::string& error) {
    if (files.size() > SignalCleanup::MAX_FILES) {
        error = "qordox-make: too many files to write at once";
        return false;
    }
    for (const OutputFile& file : files) {
        if (!check_target(file.path, error)) {
            return false;
        }
    }
    std::vector<Temporary> temporaries;
    temporaries.reserve(files.size());  // the handler holds their names: never moved
    for (const OutputFile& file : files) {
        temporaries.push_back({"", temporaries.size()});
        if (!write_temporary(file, temporaries.back(), error)) {
            temporaries.pop_back();
            break;
        }
    }
    if (error.empty()) {
        rename_all(files, temporaries, error);
    }
    for (const Temporary& temporary : temporaries) {
        if (SignalCleanup::has_file(temporary.slot)) {
            remove_temporary(temporary);  // those not renamed
        }
    }
    return error.empty();
}

}  // namespace

bool write_output(const std::string& path, std::string_view bytes, mode_t mode,
                  std::string& error) {
    return write_output(path, std::vector<std::string_view>{bytes}, mode, error);
}

bool write_output(const std::string& path, const std::vector<std::string_view>& pieces, mode_t mode,
                  std::string& error) {
    return write_outputs({{path, pieces, mode}}, error);
}

bool write_outputs(const std::vector<OutputFile>& files, std::string& error) {
    const SignalCleanup cleanup;
    return write_all(files, error);
}

bool write_outputs_in(const std::string& directory, const std::vector<OutputFile>& files,
                      std::string& error) {
    const SignalCleanup cleanup;
    MadeDirectories made;
    if (!made.make(directory, error) || !write_all(files, error)) {
        made.remove();
        return false;
    }
    made.keep();
    return true;
}

}  // namespace qordox_make
