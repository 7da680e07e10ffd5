// Files written whole or not at all, for the hosts: each file is written to a temporary file in
// the same directory and renamed over its name only when every write and the close succeeded.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace pc::posix {

class AtomicFiles {
  public:
    // -1 when `name` cannot be created: a directory stands there, an existing file is
    // read-only (not writable for this user, or without any write permission), or the
    // directory does not take new files. A replaced file's permissions carry over.
    int create(const char* name);
    // Buffers the bytes; false when they (or earlier ones) could not be written.
    bool write(int handle, std::string_view bytes);
    bool commit(int handle);
    void abandon(int handle);
    // Abandons every file still open (used on the way out of the program).
    void abandon_all();
    // Removes the temporary file of every file still open, of every AtomicFiles, for a process
    // that dies at once (of a signal). Safe in a signal handler: it only unlinks names kept in
    // fixed storage from their creation on.
    static void remove_temporaries();

  private:
    struct Pending {
        int fd;
        std::string temp_path;
        std::string final_path;
        std::string buffered;  // written out in large pieces, so small writes stay cheap
        bool failed = false;
        int temporary = -1;  // its entry among the names remove_temporaries() unlinks
    };
    static bool flush(Pending& pending);
    std::map<int, Pending> open_;
};

}  // namespace pc::posix
