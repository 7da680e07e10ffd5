#include "platform/text_file.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/format.h"
#include "platform/host.h"
#include "platform/presenting.h"

namespace pc {

struct TextFile {
    int handle = -1;
    bool failed = false;
};

TextFile* text_file_create(const char* name) {
    present_before_blocking_call();
    const int handle = host().file_create(name);
    if (handle < 0) {
        return nullptr;
    }
    return new TextFile{handle, false};
}

namespace {

// Text mode: every "\n" as CR LF.
std::string with_crlf(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size() + 2);
    for (char ch : text) {
        if (ch == '\n') {
            bytes.push_back('\r');
        }
        bytes.push_back(ch);
    }
    return bytes;
}

}  // namespace

bool text_file_print(TextFile* file, const char* format, ...) {
    // A line of text is formatted on the stack, with a byte to spare for its CR.
    char formatted[512];
    std::string overflow;
    va_list args;
    va_start(args, format);
    const std::string_view text =
        format_text_into(formatted, sizeof formatted - 1, overflow, format, args);
    va_end(args);

    // A text whose only "\n" ends it gets its CR in place; any other is copied.
    std::string translated;
    std::string_view bytes = text;
    // (A plain loop: the texts are short.)
    const std::size_t first_end =
        static_cast<std::size_t>(std::find(text.begin(), text.end(), '\n') - text.begin());
    if (!text.empty() && first_end == text.size() - 1 && text.data() == formatted) {
        formatted[first_end] = '\r';
        formatted[first_end + 1] = '\n';
        bytes = std::string_view(formatted, text.size() + 1);
    } else if (first_end != text.size()) {
        translated = with_crlf(text);
        bytes = translated;
    }
    if (!file->failed) {
        present_before_blocking_call();
    }
    if (file->failed || !host().file_write(file->handle, bytes)) {
        file->failed = true;
    }
    return !file->failed;
}

bool text_file_close(TextFile* file) {
    bool complete = false;
    present_before_blocking_call();
    if (file->failed) {
        host().file_abandon(file->handle);
    } else {
        complete = host().file_commit(file->handle);
    }
    delete file;
    return complete;
}

}  // namespace pc
