// The C++ source that places a built image in the program's reserved document area.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace docimage {

// A translation unit defining qordox::document_area: the image's bytes, the rest of the
// area zero. `source_name` is named in its opening comment.
std::string image_source(const std::vector<std::uint8_t>& image, const std::string& source_name);

}  // namespace docimage
