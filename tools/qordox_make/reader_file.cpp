#include "qordox_make/reader_file.h"

#include "data/content_block_format.h"
#include "data/content_check.h"
#include "qordox_make/program_section.h"

namespace qordox_make {
std::vector<std::string_view> ReaderFile::with_block(const std::vector<std::uint8_t>& block) const {
    const std::string_view bytes = file.bytes();
    return {bytes.substr(0, block_offset),
            std::string_view(reinterpret_cast<const char*>(block.data()), block.size()),
            bytes.substr(block_offset + block_size)};
}

bool load_reader(const std::string& path, ReaderFile& reader, std::string& error) {
    if (!reader.file.open(path, MAX_READER_BYTES, error)) {
        return false;
    }
    const std::string_view bytes = reader.file.bytes();
    const SectionPlace place = find_section(bytes, QORDOX_CONTENT_SECTION);
    if (!place.ok()) {
        error = path + ": " + place.error;
        return false;
    }
    const auto* block = reinterpret_cast<const std::uint8_t*>(bytes.data()) + place.offset;
    const qordox::ContentCheck check = qordox::check_content_block(block, place.size);
    if (!check.ok()) {
        error = path + ": its content block cannot be used: " + check.reason;
        return false;
    }
    reader.block_offset = place.offset;
    reader.block_size = place.size;
    reader.block_version = block_version(block);
    reader.target = place.target;
    reader.content = content_of_block(block);
    return true;
}

}  // namespace qordox_make
