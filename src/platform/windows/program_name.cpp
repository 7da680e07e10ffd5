#include "platform/windows/program_name.h"

#include <windows.h>

#include "platform/windows/wide_text.h"

namespace pc::windows {

std::string program_name() {
    std::wstring path(MAX_PATH, L'\0');
    DWORD length = 0;
    while ((length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) ==
               path.size() &&
           path.size() < 32768) {
        path.resize(path.size() * 2);
    }
    path.resize(length);
    std::wstring name = path.substr(path.find_last_of(L"\\/") + 1);
    if (name.size() > 4 && _wcsicmp(name.c_str() + name.size() - 4, L".exe") == 0) {
        name.resize(name.size() - 4);
    }
    const std::string utf8 = to_utf8(name);
    return utf8.empty() ? "qordox" : utf8;
}

}  // namespace pc::windows
