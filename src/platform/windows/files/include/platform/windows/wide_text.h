// UTF-8 and the UTF-16 of the Win32 calls that take wide strings.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pc::windows {

// nullopt when `text` is not valid UTF-8.
std::optional<std::wstring> to_wide(std::string_view text);
// Unpaired surrogates become U+FFFD.
std::string to_utf8(std::wstring_view text);

}  // namespace pc::windows
