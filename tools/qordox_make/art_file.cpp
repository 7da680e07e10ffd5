#include "qordox_make/art_file.h"

#include "screenpack/ans_writer.h"

namespace qordox_make {

std::string art_file(const screenpack::ArtGrid& grid, const pc::CodePage& page, std::string& error,
                     const pc::Palette* palette, bool bright_backgrounds) {
    qordox::ScreenRecord record;
    record.bright_backgrounds = palette != nullptr && bright_backgrounds;
    screenpack::WriteResult written = screenpack::write_ans(grid, page, false, record, palette);
    if (!written.error.empty()) {
        written = screenpack::write_ans(grid, page, true, record, palette);
    }
    error = written.error;
    return written.ans;
}

}  // namespace qordox_make
