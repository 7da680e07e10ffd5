#include "qordox_make/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/posix/fd_io.h"
#include "platform/posix/signals_blocked.h"
#include "tool_files.h"

namespace qordox_make {
namespace {

std::string reason(const std::string& path, const char* what) {
    return path + ": " + what + ": " + std::strerror(errno);
}

// The signals that end a run from outside; the temporary files are removed before the
// program dies of one.
constexpr int ENDING_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};

// The temporary files that exist now, for the signal handler. A slot is filled and emptied
// with the ending signals blocked, so the handler never sees a name without its file.
constexpr std::size_t MAX_TEMPORARIES = 8;
std::atomic<const char*> temporaries_now[MAX_TEMPORARIES];

extern "C" void remove_temporaries_and_die(int signal) {
    for (std::atomic<const char*>& slot : temporaries_now) {
        if (const char* name = slot.load()) {
            ::unlink(name);
        }
    }
    // The action is the default again (SA_RESETHAND): the signal, now pending, ends the
    // program as soon as the handler returns.
    ::raise(signal);
}

// While alive, an ending signal removes the temporary files first; the handlers before are
// put back after. A signal ignored when the program started stays ignored.
class TemporariesRemovedOnSignal {
  public:
    TemporariesRemovedOnSignal() {
        struct sigaction action {};
        action.sa_handler = remove_temporaries_and_die;
        action.sa_flags = SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < std::size(ENDING_SIGNALS); ++i) {
            sigaction(ENDING_SIGNALS[i], &action, &previous_[i]);
            if (previous_[i].sa_handler == SIG_IGN) {  // ignored by whoever started us: stays so
                sigaction(ENDING_SIGNALS[i], &previous_[i], nullptr);
            }
        }
    }
    ~TemporariesRemovedOnSignal() {
        for (std::size_t i = 0; i < std::size(ENDING_SIGNALS); ++i) {
            sigaction(ENDING_SIGNALS[i], &previous_[i], nullptr);
        }
    }
    TemporariesRemovedOnSignal(const TemporariesRemovedOnSignal&) = delete;
    TemporariesRemovedOnSignal& operator=(const TemporariesRemovedOnSignal&) = delete;

  private:
    struct sigaction previous_[std::size(ENDING_SIGNALS)]{};
};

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
    temporaries_now[temporary.slot].store(nullptr);
}

void remove_temporary(const Temporary& temporary) {
    const pc::posix::SignalsBlocked blocked(ENDING_SIGNALS);
    ::unlink(temporary.name.c_str());
    forget(temporary);
}

// The bytes in a new temporary file beside `path`, on disk; false with `error` set.
bool write_temporary(const std::string& path, const std::vector<std::string_view>& pieces,
                     mode_t mode, Temporary& temporary, std::string& error) {
    temporary.name = temporary_pattern(path);
    int fd = -1;
    {
        const pc::posix::SignalsBlocked blocked(ENDING_SIGNALS);
        fd = ::mkostemp(temporary.name.data(), O_CLOEXEC);
        if (fd >= 0) {
            temporaries_now[temporary.slot].store(temporary.name.c_str());
        }
    }
    if (fd < 0) {
        const std::string directory = std::filesystem::path(temporary.name).parent_path().string();
        error = reason(directory, "cannot create a file there");
        return false;
    }
    bool written = true;
    for (const std::string_view piece : pieces) {
        written = written && pc::posix::write_fully(fd, piece);
    }
    written = written && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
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
    const pc::posix::SignalsBlocked blocked(ENDING_SIGNALS);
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

}  // namespace

bool write_output(const std::string& path, std::string_view bytes, mode_t mode,
                  std::string& error) {
    return write_output(path, std::vector<std::string_view>{bytes}, mode, error);
}

bool write_output(const std::string& path, const std::vector<std::string_view>& pieces, mode_t mode,
                  std::string& error) {
    return write_outputs({{path, pieces}}, mode, error);
}

bool write_outputs(const std::vector<OutputFile>& files, mode_t mode, std::string& error) {
    if (files.size() > MAX_TEMPORARIES) {
        error = "qordox-make: too many files to write at once";
        return false;
    }
    for (const OutputFile& file : files) {
        if (!check_target(file.path, error)) {
            return false;
        }
    }
    const TemporariesRemovedOnSignal on_signal;
    std::vector<Temporary> temporaries;
    temporaries.reserve(files.size());  // the handler holds their names: never moved
    for (const OutputFile& file : files) {
        temporaries.push_back({"", temporaries.size()});
        if (!write_temporary(file.path, file.pieces, mode, temporaries.back(), error)) {
            temporaries.pop_back();
            break;
        }
    }
    if (error.empty()) {
        rename_all(files, temporaries, error);
    }
    for (const Temporary& temporary : temporaries) {
        if (temporaries_now[temporary.slot].load() != nullptr) {
            remove_temporary(temporary);  // those not renamed
        }
    }
    return error.empty();
}

}  // namespace qordox_make
