// printf-style formatting, shared by the console, printer and file output.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>
#include <string_view>

namespace pc {

// The text that vprintf would write for `format` and `args`; empty when formatting fails.
std::string format_text(const char* format, va_list args);

// The same text without a heap allocation when it fits: formatted into `buffer` (`size`
// bytes), else into `overflow`. The result views one of the two.
std::string_view format_text_into(char* buffer, std::size_t size, std::string& overflow,
                                  const char* format, va_list args);

}  // namespace pc
