// The files a host has open for writing, by handle, each with the host's own record of it
// (`File`: its descriptor or handle and its names). What is written to a file is gathered and
// handed to the host in large pieces, so that small writes stay cheap; once a write fails, the
// file stays failed. The host's `write_some(const File&, std::string_view bytes)` writes a first
// part of `bytes` and returns how many bytes it wrote, 0 when it failed.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace pc {

template <class File>
class OpenFiles {
  public:
    // What is gathered is handed on once there is this much of it.
    static constexpr std::size_t BUFFER_BYTES = 64 * 1024;

    // A file taken out of the table to be finished: the host's record, and whether every byte
    // written to it reached it.
    struct Finished {
        File file;
        bool written;
    };

    void add(int handle, File file) {
        open_.insert_or_assign(handle, Open{std::move(file), {}, false});
    }

    // Gathers the bytes; false for an unknown handle, or when they (or earlier ones) could not
    // be written.
    template <class WriteSome>
    bool write(int handle, std::string_view bytes, WriteSome write_some) {
        auto it = open_.find(handle);
        if (it == open_.end()) {
            return false;
        }
        Open& open = it->second;
        open.buffered.append(bytes);
        if (open.buffered.size() >= BUFFER_BYTES) {
            flush(open, write_some);
        }
        return !open.failed;
    }

    // Takes the file out of the table with all that was gathered for it written; nothing for
    // an unknown handle.
    template <class WriteSome>
    std::optional<Finished> take_written(int handle, WriteSome write_some) {
        auto it = open_.find(handle);
        if (it == open_.end()) {
            return std::nullopt;
        }
        Open open = std::move(it->second);
        open_.erase(it);
        flush(open, write_some);
        return Finished{std::move(open.file), !open.failed};
    }

    // Takes the file out of the table, dropping what was gathered for it; nothing for an
    // unknown handle.
    std::optional<File> take(int handle) {
        auto it = open_.find(handle);
        if (it == open_.end()) {
            return std::nullopt;
        }
        File file = std::move(it->second.file);
        open_.erase(it);
        return file;
    }

    // The handle of one open file; nothing when none is open.
    std::optional<int> any_handle() const {
        return open_.empty() ? std::nullopt : std::optional<int>(open_.begin()->first);
    }

  private:
    struct Open {
        File file;
        std::string buffered;
        bool failed = false;
    };

    template <class WriteSome>
    static void flush(Open& open, WriteSome& write_some) {
        std::string_view bytes = open.buffered;
        while (!bytes.empty() && !open.failed) {
            const std::size_t written = write_some(std::as_const(open.file), bytes);
            if (written == 0) {
                open.failed = true;
                break;
            }
            bytes.remove_prefix(written);
        }
        open.buffered.clear();
    }

    std::map<int, Open> open_;
};

}  // namespace pc
