// printf-style formatting: what format_text gives is what vsnprintf writes, for plain text, %%,
// %s and numbers, short texts and long.
#include "platform/format.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

// The expected text comes from vsnprintf into 4096 bytes, so a case whose output reached that
// length would be cut here and no longer serve as a reference; the longest one, 701 characters,
// fits.
std::string printf_text(const char* format, ...) {
    va_list args;
    va_start(args, format);
    char buffer[4096];
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

std::string formatted(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = pc::format_text(format, args);
    va_end(args);
    return text;
}

TEST(FormatText, IsWhatPrintfWrites) {
    const std::string long_line(700, 'x');
    struct Case {
        const char* format;
        const char* text;
    };
    const Case cases[] = {
        {"%s\n", "a line"},          {"%s\n", ""},     {"plain text", nullptr},
        {"100%% read", nullptr},     {"[%s|%s]", "a"}, {"%3.0f", nullptr},
        {"%s\n", long_line.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        // A case without text passes 42.5, which "%3.0f" reads and the other two formats ignore,
        // as C permits. A case with text passes it twice because "[%s|%s]" takes two arguments;
        // "%s\n" leaves the second unread.
        const std::string expected =
            c.text == nullptr ? printf_text(c.format, 42.5) : printf_text(c.format, c.text, c.text);
        const std::string got =
            c.text == nullptr ? formatted(c.format, 42.5) : formatted(c.format, c.text, c.text);
        EXPECT_EQ(got, expected);
    }
}

}  // namespace
