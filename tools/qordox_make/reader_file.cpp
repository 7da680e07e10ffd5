#include "qordox_make/reader_file.h"

#include <algorithm>

#include "data/content_block_format.h"
#include "data/content_check.h"
#include "qordox_make/program_section.h"
#include "qordox_make/web_page.h"

namespace qordox_make {
std::vector<std::string_view> ReaderFile::with_block(const std::vector<std::uint8_t>& block) const {
    const std::string_view bytes = file.bytes();
    return {bytes.substr(0, block_offset),
            std::string_view(reinterpret_cast<const char*>(block.data()), block.size()),
            bytes.substr(block_offset + block_size)};
}

namespace {

// A checked block's content; false with `error` set when the check fails.
bool checked_content(const std::string& path, const std::uint8_t* block, std::size_t size,
                     Content& content, std::string& error) {
    const qordox::ContentCheck check = qordox::check_content_block(block, size);
    if (!check.ok()) {
        error = path + ": its content block cannot be used: " + check.reason;
        return false;
    }
    content = content_of_block(block);
    return true;
}

// The block of the program `reader.file` holds, found and checked.
bool find_block(const std::string& path, ReaderFile& reader, std::string& error) {
    const std::string_view bytes = reader.file.bytes();
    const SectionPlace place = find_section(bytes, QORDOX_CONTENT_SECTION);
    if (!place.ok()) {
        error = path + ": " + place.error;
        return false;
    }
    const auto* block = reinterpret_cast<const std::uint8_t*>(bytes.data()) + place.offset;
    if (!checked_content(path, block, place.size, reader.content, error)) {
        return false;
    }
    reader.block_offset = place.offset;
    reader.block_size = place.size;
    reader.block_version = block_version(block);
    reader.reads_version = std::max(reader.block_version, marked_version(bytes));
    reader.target = place.target;
    return true;
}

}  // namespace

bool load_reader(const std::string& path, ReaderFile& reader, std::string& error) {
    return reader.file.open(path, MAX_READER_BYTES, error) && find_block(path, reader, error);
}

bool load_content(const std::string& path, Content& content, std::string& error) {
    ReaderFile reader;
    if (!reader.file.open(path, MAX_READER_BYTES, error)) {
        return false;
    }
    if (!is_web_page(reader.file.bytes())) {
        if (!find_block(path, reader, error)) {
            return false;
        }
        content = std::move(reader.content);
        return true;
    }
    std::vector<std::uint8_t> block;
    if (!block_of_web_reader(reader.file.bytes(), block, error)) {
        error = path + ": " + error;
        return false;
    }
    return checked_content(path, block.data(), block.size(), content, error);
}

}  // namespace qordox_make
