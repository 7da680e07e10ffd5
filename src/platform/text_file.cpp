#include "platform/text_file.h"

#include <cstdarg>
#include <cstdio>
#include <string>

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
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (length > 0) {
        text.resize(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, args);
        text.resize(static_cast<std::size_t>(length));
    }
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
    if (file->failed || length < 0 || !host().file_write(file->handle, bytes)) {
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
