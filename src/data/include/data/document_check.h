// The check of the document entry of a content block: the image header, the line table and
// every line the table points to.
#pragma once

#include <cstdint>

#include "data/content_check.h"

namespace qordox {

// True when the `length` bytes at `image` hold a document image the program can read safely:
// 2 to 16,380 lines, the table inside the image, every entry pointing at a line that lies
// before the table, holds no control character and ends with a NUL within 80 characters.
// Otherwise false, with the reason in `result`.
bool check_document_image(const std::uint8_t* image, std::uint32_t length, ContentCheck& result);

}  // namespace qordox
