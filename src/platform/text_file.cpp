#include "platform/text_file.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/format.h"
#include "platform/host.h"

namespace pc {

struct TextFile {
    int handle = -1;
    bool failed = false;
};

TextFile* text_file_create(const char* name) {
    const int handle = host().file_create(name);
    if (handle < 0) {
        return nullptr;
    }
    return new TextFile{handle, false};
}

bool text_file_print(TextFile* file, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = format_text(format, args);
    va_end(args);

    // Text mode: every "\n" goes out as CR LF.
    std::string bytes;
    bytes.reserve(text.size() + 2);
    for (char ch : text) {
        if (ch == '\n') {
            bytes.push_back('\r');
        }
        bytes.push_back(ch);
    }
    if (file->failed || !host().file_write(file->handle, bytes)) {
        file->failed = true;
    }
    return !file->failed;
}

bool text_file_close(TextFile* file) {
    bool complete = false;
    if (file->failed) {
        host().file_abandon(file->handle);
    } else {
        complete = host().file_commit(file->handle);
    }
    delete file;
    return complete;
}

}  // namespace pc
