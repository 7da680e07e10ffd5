#include "platform/windows/command_line.h"

#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/command_line/command_line.h"
#include "platform/windows/program_name.h"
#include "platform/windows/spooler_printer.h"
#include "platform/windows/wide_text.h"

namespace pc::windows {
namespace {

// The status of an answer that could not be written whole, as on the terminal.
constexpr int WRITE_FAILED_STATUS = 1;

std::string printing_support() {
    if (const auto printer = default_printer()) {
        return "the Windows spooler, default printer " + to_utf8(*printer);
    }
    return "unavailable (no default printer)";
}

constexpr command_line::HostTexts CONSOLE{
    .screen = "console",
    .printing_keys = "the default printer (Ctrl-X aborts) and Esc goes back to the menu.\n",
    .screen_needs = "The console window must be at least 80x25.\n",
    .exit_statuses =
        "Exit status: 0 after the usual end, 1 when there is no console or the content\n"
        "is damaged, 2 for a bad argument, 255 after a fatal error.\n",
    .more = "",
    .printing_support = printing_support,
};

// The arguments after the program's own name, as UTF-8.
std::vector<std::string> arguments() {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> args;
    for (int i = 1; wide != nullptr && i < count; ++i) {
        args.push_back(to_utf8(wide[i]));
    }
    LocalFree(wide);
    return args;
}

bool write_whole(HANDLE handle, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD written = 0;
        if (!WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
            written == 0) {
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

// `text` (UTF-8, "\n" line ends) on the standard handle `which`; false when it could not be
// written whole.
bool write_standard(DWORD which, std::string_view text) {
    const HANDLE handle = GetStdHandle(which);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode)) {
        const std::wstring wide = to_wide(text).value_or(L"");
        DWORD written = 0;
        return WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written,
                             nullptr) != 0;
    }
    std::string bytes;
    for (const char c : text) {
        if (c == '\n') {
            bytes += '\r';
        }
        bytes += c;
    }
    return write_whole(handle, bytes);
}

// The system's words for the error `code`, without the full stop and line end.
std::string system_message(DWORD code) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    std::wstring message(text != nullptr ? text : L"", length);
    LocalFree(text);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                                message.back() == L'.' || message.back() == L' ')) {
        message.pop_back();
    }
    return message.empty() ? "error " + std::to_string(code) : to_utf8(message);
}

}  // namespace

std::optional<int> handle_command_line() {
    const std::string name = program_name();
    const auto answer = command_line::answer(name, arguments(), CONSOLE);
    if (!answer) {
        return std::nullopt;
    }
    write_standard(STD_ERROR_HANDLE, answer->err);
    if (answer->out.empty() || write_standard(STD_OUTPUT_HANDLE, answer->out)) {
        return answer->status;
    }
    write_standard(STD_ERROR_HANDLE,
                   name + ": write error: " + system_message(GetLastError()) + "\n");
    return WRITE_FAILED_STATUS;
}

}  // namespace pc::windows
