// Files for the hosts, written where a plain open for writing would put them (write_target.h).
// Where that is safe a file is written whole or not at all: to a temporary file in the same
// directory, renamed over its name only when every write and the close succeeded. Otherwise it
// is truncated and written in place, and a failure may leave part of it. Every write and the
// close are checked either way.
#pragma once

#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/open_files.h"
#include "platform/posix/write_target.h"

namespace pc::posix {

class AtomicFiles final : public Files {
  public:
    // -1 when `name` cannot be created: the kernel refuses to open it (as it refuses a plain
    // redirect), a directory, FIFO, socket or block device stands there, an existing file is
    // read-only (not writable for this user, or without any write permission), or there is no
    // file and the directory does not take new files. A replaced file's permissions and group
    // carry over; a file written in place keeps its owner, links and permissions.
    int create(const char* name) override;
    // Buffers the bytes; false when they (or earlier ones) could not be written.
    bool write(int handle, std::string_view bytes) override;
    bool commit(int handle) override;
    void abandon(int handle) override;
    // Abandons every file still open (used on the way out of the program).
    void abandon_all();
    // Removes the temporary file of every file still open, of every AtomicFiles, for a process
    // that dies at once (of a signal). Safe in a signal handler: it only unlinks names kept in
    // fixed storage from their creation on.
    static void remove_temporaries();

  private:
    struct Pending {
        int fd;
        std::string temp_path;  // empty for a file written in place
        std::string final_path;
        int temporary = -1;   // its entry among the names remove_temporaries() unlinks
        bool regular = true;  // a regular file, synced before it is complete (not a device)
    };
    int create_replacement(const std::string& name, const WriteTarget& target);
    int open_in_place(const std::string& path);
    static std::size_t write_some(const Pending& pending, std::string_view bytes);
    OpenFiles<Pending> open_;  // by descriptor
};

}  // namespace pc::posix
