#include "tool_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tool_files {
namespace {

std::string reason(const std::string& path, const char* what) {
    return path + ": " + what + ": " + std::strerror(errno);
}

void report(const std::string& path, const char* what) {
    std::fprintf(stderr, "%s\n", reason(path, what).c_str());
}

}  // namespace

bool read_file(const std::string& path, std::string& contents, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = reason(path, "cannot open");
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        error = reason(path, "cannot read");
        return false;
    }
    contents = buffer.str();
    return true;
}

bool read_file(const std::string& path, std::string& contents) {
    std::string error;
    if (!read_file(path, contents, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    return true;
}

bool write_file(const std::string& path, const std::string& contents) {
    if (path.empty()) {
        return true;
    }
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out || !out.write(contents.data(), static_cast<std::streamsize>(contents.size())) ||
            !out.flush()) {
            report(temporary, "cannot write");
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        report(path, "cannot replace");
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

void remove_file(const std::string& path) {
    if (!path.empty()) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
}

}  // namespace tool_files
