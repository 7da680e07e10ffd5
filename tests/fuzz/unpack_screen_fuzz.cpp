// unpack_screen on arbitrary bytes and lengths: the first two bytes choose the length handed
// to the expander and the target cell; the rest is the packed data, in a buffer of exactly its
// size, so that any read past it is an AddressSanitizer finding.
#include <cstdint>
#include <cstring>
#include <vector>

#include "data/packed_screen.h"
#include "platform/video_memory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (size < 3) {
        return 0;
    }
    const std::uint16_t requested = static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
    const std::int32_t target_cell = (bytes[2] % 4 == 0) ? 0 : (bytes[2] * 61) % 20000 - 2000;
    std::vector<std::uint8_t> data(bytes + 3, bytes + size);
    // The expander is told at most the data's size: a caller never passes more.
    const auto length = static_cast<std::uint16_t>(
        requested < data.size() ? requested : static_cast<std::uint16_t>(data.size()));
    pc::video_reset();
    qordox::unpack_screen(data.data(), qordox::VideoAddress{target_cell}, length);
    return 0;
}
