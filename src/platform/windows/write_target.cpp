#include "platform/windows/write_target.h"

#include <windows.h>

#include "platform/windows/wide_text.h"

namespace pc::windows {
namespace {

// Opens what stands at `path` for its attributes alone (a directory or device too),
// following links.
HANDLE open_for_query(const std::wstring& path) {
    return CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

bool is_link(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

WriteWay way_of_open(HANDLE file, const std::wstring& path) {
    switch (GetFileType(file)) {
        case FILE_TYPE_CHAR:
            return WriteWay::in_place;  // a device such as NUL
        case FILE_TYPE_DISK:
            break;
        default:
            return WriteWay::refused;  // a pipe, which would wait for a reader
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(file, &information) ||
        (information.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) !=
            0) {
        return WriteWay::refused;
    }
    return is_link(path) || information.nNumberOfLinks > 1 ? WriteWay::in_place : WriteWay::replace;
}

}  // namespace

std::wstring directory_of(const std::wstring& path) {
    const auto slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos) {
        return L".";
    }
    return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

std::optional<WriteTarget> find_write_target(const std::string& name) {
    std::optional<std::wstring> path = to_wide(name);
    if (!path || path->empty()) {
        return std::nullopt;
    }
    WriteTarget target;
    target.path = *path;
    const HANDLE file = open_for_query(target.path);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME) {
            return std::nullopt;
        }
        if (error != ERROR_FILE_NOT_FOUND) {
            target.way = WriteWay::refused;
        } else {
            // A link to nothing yet is written through, where its target is to be.
            target.way = is_link(target.path) ? WriteWay::in_place : WriteWay::replace;
        }
        return target;
    }
    target.exists = true;
    target.way = way_of_open(file, target.path);
    CloseHandle(file);
    return target;
}

}  // namespace pc::windows
