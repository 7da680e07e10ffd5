#include "platform/text_file.h"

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
    const int handle = host().files().create(name);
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
    if (file->failed) {
        return false;  // once a write failed, nothing more is written to the file
    }
    va_list args;
    va_start(args, format);
    const std::string bytes = with_crlf(format_text(format, args));
    va_end(args);
    present_before_blocking_call();
    file->failed = !host().files().write(file->handle, bytes);
    return !file->failed;
}

bool text_file_close(TextFile* file) {
    bool complete = false;
    present_before_blocking_call();
    if (file->failed) {
        host().files().abandon(file->handle);
    } else {
        complete = host().files().commit(file->handle);
    }
    delete file;
    return complete;
}

}  // namespace pc
