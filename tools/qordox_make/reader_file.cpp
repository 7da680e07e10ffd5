#include "qordox_make/reader_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/content_block_format.h"
#include "data/content_check.h"
#include "qordox_make/elf_section.h"

namespace qordox_make {
namespace {

bool read_whole(const std::string& path, std::string& bytes, std::string& error) {
    std::error_code code;
    if (std::filesystem::is_directory(path, code)) {
        error = path + ": is a directory, not a qordox";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open: " + std::strerror(errno);
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        error = path + ": cannot read: " + std::strerror(errno);
        return false;
    }
    bytes = buffer.str();
    return true;
}

}  // namespace

std::string ReaderFile::with_block(const std::vector<std::uint8_t>& block) const {
    std::string out = bytes;
    out.replace(block_offset, block_size, reinterpret_cast<const char*>(block.data()),
                block.size());
    return out;
}

bool load_reader(const std::string& path, ReaderFile& reader, std::string& error) {
    if (!read_whole(path, reader.bytes, error)) {
        return false;
    }
    const SectionPlace place = find_section(reader.bytes, QORDOX_CONTENT_SECTION);
    if (!place.ok()) {
        error = path + ": " + place.error;
        return false;
    }
    const auto* block = reinterpret_cast<const std::uint8_t*>(reader.bytes.data()) + place.offset;
    const qordox::ContentCheck check = qordox::check_content_block(block, place.size);
    if (!check.ok()) {
        error = path + ": its content block cannot be used: " + check.reason;
        return false;
    }
    reader.block_offset = place.offset;
    reader.block_size = place.size;
    reader.content = content_of_block(block);
    return true;
}

std::string default_template() {
    std::error_code code;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", code);
    return (code ? std::filesystem::path("qordox") : self.parent_path() / "qordox").string();
}

}  // namespace qordox_make
