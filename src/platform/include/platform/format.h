// printf-style formatting, shared by the console, printer and file output.
#pragma once

#include <cstdarg>
#include <string>

namespace pc {

// The text that vprintf would write for `format` and `args`; empty when formatting fails.
std::string format_text(const char* format, va_list args);

}  // namespace pc
