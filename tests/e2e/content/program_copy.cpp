/*
 * Copies a program into a fresh directory under /tmp and keeps the file's bytes in memory as well.
 * The constructor locates the content section once, and block() and write_block() both use that
 * offset and size, so section() must be ok before either is called. Each write changes the bytes
 * in memory, then puts the whole file back on disk.
 */
#include "e2e/content/program_copy.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "data/content_block_format.h"
#include "support/file_bytes.h"

namespace test::e2e {
namespace {

void write_whole(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    // Flushing here brings out a write error that the stream's destructor would swallow.
    if (!out.flush()) {
        throw std::runtime_error("cannot write " + path);
    }
    ::chmod(path.c_str(), 0755);
}

}  // namespace

ProgramCopy::ProgramCopy(const std::string& program, const std::string& name) {
    char pattern[] = "/tmp/qordox-block-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) {
        throw std::runtime_error("cannot make a directory for the copy");
    }
    directory_ = pattern;
    path_ = directory_ + "/" + name;
    file_ = test::file_bytes(program);
    section_ = qordox_make::find_section(file_, QORDOX_CONTENT_SECTION);
    write_whole(path_, file_);
}

ProgramCopy::~ProgramCopy() {
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
}

std::vector<std::uint8_t> ProgramCopy::block() const {
    const auto begin = file_.begin() + static_cast<std::ptrdiff_t>(section_.offset);
    return std::vector<std::uint8_t>(begin, begin + static_cast<std::ptrdiff_t>(section_.size));
}

void ProgramCopy::write_block(const std::vector<std::uint8_t>& bytes) {
    std::string block(bytes.begin(), bytes.end());
    // Zeros fill a short block and a long one is cut, so the file keeps its length.
    block.resize(section_.size, '\0');
    file_.replace(section_.offset, section_.size, block);
    write_whole(path_, file_);
}

}  // namespace test::e2e
