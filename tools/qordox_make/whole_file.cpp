#include "qordox_make/whole_file.h"

#include "tool_files.h"

namespace qordox_make {

bool WholeFile::open(const std::string& path, std::size_t max_bytes, std::string& error) {
    return tool_files::read_regular_file(path, {max_bytes, "a qordox", "a qordox"}, data_, error);
}

}  // namespace qordox_make
