// What every art reader's accepted screen must be: a clean PackedScreen that expands back to
// the grid it was packed from, whose art written back as .ans (in code page 437, or UTF-8
// where that cannot hold it, as --extract does) reads and packs to the same image and record.
// Aborts otherwise, for libFuzzer to keep the input.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "screenpack/ans_reader.h"
#include "screenpack/ans_writer.h"
#include "screenpack/packed_grid.h"
#include "screenpack/screen_packer.h"

inline void check_accepted_screen(const screenpack::ReadResult& read) {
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
        const screenpack::WriteResult written =
            screenpack::write_ans(shown, pc::code_page_437(), utf8, read.record);
        if (!written.error.empty()) {
            continue;
        }
        const screenpack::ReadResult back = screenpack::read_ans(
            written.ans, "back.ans", screenpack::Encoding::automatic, pc::code_page_437());
        if (back.ok() && screenpack::pack_screen(back.grid) == packed &&
            back.record == read.record) {
            return;
        }
    }
    std::abort();
}
