// docimage on arbitrary text: either a clean image whose header, table and lines agree, or
// errors of the form "FILE:LINE:COL: what is wrong". Never a crash.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "docimage/document_builder.h"

namespace {

// The table follows text of any length, so an entry may be unaligned; memcpy reads it where a
// pointer cast might not.
std::uint32_t read32(const std::vector<std::uint8_t>& image, std::size_t at) {
    std::uint32_t value = 0;
    std::memcpy(&value, image.data() + at, 4);
    return value;
}

void check_image(const std::vector<std::uint8_t>& image) {
    if (image.size() < 6 || image.size() > docimage::IMAGE_CAPACITY) {
        std::abort();
    }
    const std::uint32_t table = read32(image, 0);
    std::uint16_t lines = 0;
    std::memcpy(&lines, image.data() + 4, 2);
    // The table comes last: one at 5000 with 100 entries needs an image of exactly 5400 bytes.
    if (lines < docimage::MIN_LINES || lines > docimage::MAX_LINES ||
        table + 4u * lines != image.size()) {
        std::abort();
    }
    // Text starts right after the 6-byte header, and each line must start where the previous one
    // ended, so gaps and overlaps abort.
    std::uint32_t expected = 6;
    for (std::uint16_t k = 0; k < lines; ++k) {
        const std::uint32_t start = read32(image, table + 4u * k);
        if (start != expected) {
            std::abort();
        }
        std::uint32_t end = start;
        while (end < table && image[end] != 0) {
            const std::uint8_t ch = image[end];
            // Bytes from 128 up pass; only control codes and 127 are refused.
            if (ch < 32 || ch == 127) {
                std::abort();
            }
            ++end;
        }
        // Reaching the table means the line had no closing NUL. The length leaves the NUL out.
        if (end >= table || end - start > docimage::MAX_LINE_CHARS) {
            std::abort();
        }
        // Steps over the NUL: "abc" at 6 ends at 9, so the next line starts at 10.
        expected = end + 1;
    }
    if (expected != table) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    const docimage::BuildResult result = docimage::build_document_image(text, "fuzz.txt");
    if (result.ok()) {
        check_image(result.image);
    } else {
        for (const std::string& error : result.errors) {
            // rfind from position 0 can match only at the start, making this a prefix test.
            if (error.rfind("fuzz.txt:", 0) != 0) {
                std::abort();
            }
        }
    }
    return 0;
}
