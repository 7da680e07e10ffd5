// Files for the hosts on Windows, with the rules of the POSIX hosts' files: written where a
// plain open for writing would put them (write_target.h), and where that is safe whole or not
// at all: to a temporary file in the same directory, moved over its name (ReplaceFileW, which
// keeps the old file's attributes and security, or MoveFileExW) only when every write and the
// close succeeded. Otherwise it is truncated and written in place, and a failure may leave
// part of it. Every write and the close are checked either way.
// Every call holds the object's lock, so that a console control handler (another thread) may
// abandon the files while the program writes one.
#pragma once

#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/open_files.h"
#include "platform/windows/write_target.h"

namespace pc::windows {

class AtomicFiles final : public Files {
  public:
    AtomicFiles();
    ~AtomicFiles() override;
    // Moving takes the other's open files; the lock stays each object's own.
    AtomicFiles(AtomicFiles&& other) noexcept;
    AtomicFiles& operator=(AtomicFiles&& other) noexcept;

    // -1 when `name` cannot be created: a directory or pipe stands there, the file is
    // read-only, or there is no file and the directory does not take new files.
    int create(const char* name) override;
    // Buffers the bytes; false when they (or earlier ones) could not be written.
    bool write(int handle, std::string_view bytes) override;
    bool commit(int handle) override;
    void abandon(int handle) override;
    // Abandons every file still open (used on the way out of the program).
    void abandon_all();

  private:
    struct Pending {
        void* file;              // the Win32 handle
        std::wstring temp_path;  // empty for a file written in place
        std::wstring final_path;
        bool replacing = false;  // a file stood under the name when this one was begun
    };
    int create_replacement(const WriteTarget& target);
    int open_in_place(const std::wstring& path);
    int keep(Pending pending);
    static std::size_t write_some(const Pending& pending, std::string_view bytes);
    void abandon_locked(int handle);

    struct Lock;
    void* lock_;  // an SRWLOCK, kept out of this header's includes
    int next_handle_ = 0;
    OpenFiles<Pending> open_;
};

}  // namespace pc::windows
