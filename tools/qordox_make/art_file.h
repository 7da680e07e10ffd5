// A screen grid as an .ans file a person can open: code page 437 (the usual form, which
// ansilove reads), or UTF-8 when the screen holds a character code page 437 art cannot.
#pragma once

#include <string>

#include "screenpack/art_grid.h"

namespace qordox_make {

// Empty `error` on success.
std::string art_file(const screenpack::ArtGrid& grid, std::string& error);

}  // namespace qordox_make
