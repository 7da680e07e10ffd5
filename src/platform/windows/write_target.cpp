#include "platform/windows/write_target.h"

#include <windows.h>

#include "platform/windows/wide_text.h"

namespace pc::windows {
namespace {

// Opens what stands at `path` for its attributes alone (a directory too), following links.
HANDLE open_for_query(const std::wstring& path) {
    return CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

WriteWay way_of_existing(const std::wstring& path, DWORD attributes) {
    if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) {
        return WriteWay::refused;
    }
    const HANDLE file = open_for_query(path);
    if (file == INVALID_HANDLE_VALUE) {
        return WriteWay::refused;
    }
    WriteWay way = WriteWay::refused;
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &information)) {
        const bool linked =
            (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 || information.nNumberOfLinks > 1;
        way = linked ? WriteWay::in_place : WriteWay::replace;
    }
    CloseHandle(file);
    return way;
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
    const DWORD attributes = GetFileAttributesW(target.path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        if (error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME) {
            return std::nullopt;
        }
        // A device name (NUL, CON) has no attributes either, and is not a file to replace.
        target.way = error == ERROR_FILE_NOT_FOUND ? WriteWay::replace : WriteWay::refused;
        return target;
    }
    target.exists = true;
    target.way = way_of_existing(target.path, attributes);
    return target;
}

}  // namespace pc::windows
