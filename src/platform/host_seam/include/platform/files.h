// The text files a host writes for the PC (Host::files): in the current directory, written
// where a plain open for writing would put them: only the system follows a symbolic link, when
// the name is opened, under its own rules for shared directories. Replaced whole, or not at
// all, where the name itself is the user's own file and that cannot change what it stands for;
// otherwise written in place.
#pragma once

#include <string_view>

namespace pc {

class Files {
  public:
    virtual ~Files() = default;
    // A handle >= 0; -1 when the file cannot be created.
    virtual int create(const char* name) = 0;
    // False when the bytes (or earlier ones) could not be written.
    virtual bool write(int handle, std::string_view bytes) = 0;
    // Makes the file complete under its name; false when it could not be.
    virtual bool commit(int handle) = 0;
    // Drops an unfinished file: an older file that was being replaced stays as it was; one
    // written in place keeps what reached it.
    virtual void abandon(int handle) = 0;
};

}  // namespace pc
