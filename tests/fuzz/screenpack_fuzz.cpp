// screenpack on arbitrary art: a clean PackedScreen that expands back to the grid it was
// packed from, or errors of the form "FILE:LINE:COL: what is wrong". Never a crash. The screen
// written back as art (in code page 437, or UTF-8 where that cannot hold it, as --extract
// does) reads and packs to the same image and record.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "screenpack/ans_reader.h"
#include "screenpack/ans_writer.h"
#include "screenpack/packed_grid.h"
#include "screenpack/screen_packer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view art(reinterpret_cast<const char*>(bytes), size);
    const auto encoding = size > 0 && bytes[0] % 2 == 0 ? screenpack::Encoding::automatic
                                                        : screenpack::Encoding::cp437;
    const screenpack::ReadResult read = screenpack::read_ans(art, "fuzz.ans", encoding);
    if (!read.ok()) {
        for (const std::string& error : read.errors) {
            if (error.rfind("fuzz.ans:", 0) != 0) {
                std::abort();
            }
        }
        return 0;
    }
    const std::vector<std::uint8_t> packed = screenpack::pack_screen(read.grid);
    if (packed.empty() || packed.size() > 65535 || packed.back() != 0) {
        std::abort();
    }
    // What the program shows of the image is what the art drew.
    const screenpack::ArtGrid shown = screenpack::unpack_to_grid(packed);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const screenpack::ArtCell& want = read.grid[i];
        const screenpack::ArtCell& got = shown[i];
        // A blank shows only its background: its foreground and blink are invisible.
        const bool same =
            screenpack::looks_cleared(want)
                ? screenpack::looks_cleared(got) || (got.ch == ' ' && (got.attr & 0x70) == 0)
            : want.ch == ' ' ? got.ch == ' ' && (got.attr & 0x70) == (want.attr & 0x70)
                             : got.ch == want.ch && got.attr == want.attr;
        if (!same) {
            std::abort();
        }
    }
    for (const bool utf8 : {false, true}) {
        const screenpack::WriteResult written = screenpack::write_ans(shown, utf8, read.record);
        if (!written.error.empty()) {
            continue;
        }
        const screenpack::ReadResult back =
            screenpack::read_ans(written.ans, "back.ans", screenpack::Encoding::automatic);
        if (back.ok() && screenpack::pack_screen(back.grid) == packed &&
            back.record == read.record) {
            return 0;
        }
    }
    std::abort();
}
