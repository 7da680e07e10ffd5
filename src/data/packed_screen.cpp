#include "data/packed_screen.h"

#include "platform/video_memory.h"

namespace qordox {
namespace {

constexpr std::int32_t ROW_CELLS = CELL_COLS;

struct Expander {
    std::uint8_t attr = 0;
    std::int32_t position;
    std::int32_t line_start;

    void put_run(std::uint8_t ch, std::int32_t count) {
        for (std::int32_t i = 0; i < count; ++i) {
            pc::video_put(position++, pc::Cell{ch, attr});
        }
    }
    // One code of one byte.
    void apply(std::uint8_t b) {
        if (b >= PACK_FIRST_CHAR) {
            put_run(b, 1);
        } else if (b < PACK_BACKGROUND) {
            attr = static_cast<std::uint8_t>((attr & 0xF0) | b);
        } else if (b < PACK_NEW_LINE) {
            attr = static_cast<std::uint8_t>((attr & 0x8F) | (b - PACK_BACKGROUND) << 4);
        } else if (b == PACK_NEW_LINE) {
            line_start += ROW_CELLS;
            position = line_start;
        } else if (b == PACK_BLINK) {
            attr ^= 0x80;
        }
    }
};

}  // namespace

void unpack_screen(PackedScreen data, VideoAddress target, std::uint16_t length) {
    Expander out{0, target.cell, target.cell};
    std::uint32_t at = 0;
    while (at < length) {
        const std::uint8_t b = data[at];
        const std::uint32_t remaining = length - at;
        if (b == PACK_BLANKS) {
            if (remaining < 2) {
                return;
            }
            out.put_run(' ', data[at + 1] + 1);
            at += 2;
        } else if (b == PACK_RUN) {
            if (remaining < 3) {
                return;
            }
            out.put_run(data[at + 2], data[at + 1] + 1);
            at += 3;
        } else {
            out.apply(b);
            at += 1;
        }
    }
}

}  // namespace qordox
