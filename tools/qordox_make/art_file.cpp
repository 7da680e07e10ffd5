#include "qordox_make/art_file.h"

#include "screenpack/ans_writer.h"

namespace qordox_make {

std::string art_file(const screenpack::ArtGrid& grid, const pc::CodePage& page,
                     std::string& error) {
    screenpack::WriteResult written = screenpack::write_ans(grid, page, false);
    if (!written.error.empty()) {
        written = screenpack::write_ans(grid, page, true);
    }
    error = written.error;
    return written.ans;
}

}  // namespace qordox_make
