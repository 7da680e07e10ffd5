#include "platform/windows/atomic_files.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <optional>

namespace pc::windows {
namespace {

std::wstring base_name_of(const std::wstring& path) {
    const auto slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// A name beside `path` that no other file of this or another process uses.
std::wstring temporary_name(const std::wstring& path) {
    static std::atomic<unsigned> counter{0};
    const std::wstring directory = directory_of(path);
    return directory + L"\\" + base_name_of(path) + L"." + std::to_wstring(GetCurrentProcessId()) +
           L"-" + std::to_wstring(++counter) + L".tmp";
}

HANDLE open_for_writing(const std::wstring& path, DWORD disposition) {
    return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, disposition,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool move_into_place(const std::wstring& temp, const std::wstring& final_path, bool replacing) {
    // ReplaceFileW keeps what the old file had (attributes, security, creation time), as the
    // POSIX hosts keep a replaced file's permissions; where it cannot work (the old file went
    // meanwhile, or the file system lacks it) the file is moved over the name.
    if (replacing && ReplaceFileW(final_path.c_str(), temp.c_str(), nullptr,
                                  REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
        return true;
    }
    return MoveFileExW(temp.c_str(), final_path.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace

struct AtomicFiles::Lock {
    explicit Lock(void* lock) : lock_(static_cast<SRWLOCK*>(lock)) {
        AcquireSRWLockExclusive(lock_);
    }
    ~Lock() { ReleaseSRWLockExclusive(lock_); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
    SRWLOCK* lock_;
};

AtomicFiles::AtomicFiles() : lock_(new SRWLOCK(SRWLOCK_INIT)) {}

AtomicFiles::AtomicFiles(AtomicFiles&& other) noexcept : AtomicFiles() {
    *this = std::move(other);
}

AtomicFiles& AtomicFiles::operator=(AtomicFiles&& other) noexcept {
    if (this != &other) {
        abandon_all();
        const Lock held(lock_);
        const Lock other_held(other.lock_);
        open_ = std::move(other.open_);
        other.open_ = {};
        next_handle_ = other.next_handle_;
    }
    return *this;
}

AtomicFiles::~AtomicFiles() {
    abandon_all();
    delete static_cast<SRWLOCK*>(lock_);
}

int AtomicFiles::create(const char* name) {
    const Lock held(lock_);
    const std::optional<WriteTarget> target = find_write_target(name);
    if (!target || target->way == WriteWay::refused) {
        return -1;
    }
    if (target->way == WriteWay::replace) {
        const int handle = create_replacement(*target);
        if (handle >= 0) {
            return handle;
        }
        if (!target->exists) {
            return -1;  // no file, and none can be made beside it
        }
    }
    return open_in_place(target->path);
}

int AtomicFiles::keep(Pending pending) {
    const int handle = next_handle_++;
    open_.add(handle, std::move(pending));
    return handle;
}

int AtomicFiles::create_replacement(const WriteTarget& target) {
    std::wstring temp = temporary_name(target.path);
    const HANDLE file = open_for_writing(temp, CREATE_NEW);
    if (file == INVALID_HANDLE_VALUE) {
        return -1;
    }
    return keep(Pending{file, temp, target.path, target.exists});
}

int AtomicFiles::open_in_place(const std::wstring& path) {
    const HANDLE file = open_for_writing(path, CREATE_ALWAYS);
    if (file == INVALID_HANDLE_VALUE) {
        return -1;
    }
    return keep(Pending{file, {}, path, true});
}

std::size_t AtomicFiles::write_some(const Pending& pending, std::string_view bytes) {
    DWORD written = 0;
    const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 30));
    return WriteFile(pending.file, bytes.data(), piece, &written, nullptr) ? written : 0;
}

bool AtomicFiles::write(int handle, std::string_view bytes) {
    const Lock held(lock_);
    return open_.write(handle, bytes, write_some);
}

bool AtomicFiles::commit(int handle) {
    const Lock held(lock_);
    std::optional<OpenFiles<Pending>::Finished> finished = open_.take_written(handle, write_some);
    if (!finished) {
        return false;
    }
    const Pending& pending = finished->file;
    // A device (NUL) keeps nothing to flush.
    const bool on_disk = GetFileType(pending.file) == FILE_TYPE_DISK;
    bool ok = finished->written && (!on_disk || FlushFileBuffers(pending.file) != 0);
    ok = CloseHandle(pending.file) != 0 && ok;
    if (pending.temp_path.empty()) {
        return ok;  // written in place: there is nothing to move, or to take back
    }
    if (ok && move_into_place(pending.temp_path, pending.final_path, pending.replacing)) {
        return true;
    }
    DeleteFileW(pending.temp_path.c_str());
    return false;
}

void AtomicFiles::abandon_locked(int handle) {
    const std::optional<Pending> pending = open_.take(handle);
    if (!pending) {
        return;
    }
    CloseHandle(pending->file);
    if (!pending->temp_path.empty()) {
        DeleteFileW(pending->temp_path.c_str());
    }
}

void AtomicFiles::abandon(int handle) {
    const Lock held(lock_);
    abandon_locked(handle);
}

void AtomicFiles::abandon_all() {
    const Lock held(lock_);
    while (const std::optional<int> handle = open_.any_handle()) {
        abandon_locked(*handle);
    }
}

}  // namespace pc::windows
