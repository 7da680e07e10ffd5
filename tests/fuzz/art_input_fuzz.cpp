// Art as qordox-make takes it for a screen, with the window options: the first two bytes
// choose --menu-from (0 for none), the rest is the art. It is read twice: in code page 437,
// refusing what the page lacks, and in the page the first byte chooses, with stand-ins. Errors
// name the file; accepted art packs into an image that the expander's 16-bit length holds and
// that ends with its 0. Never a crash, and never slow: every scan of the reader is linear in
// the art.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "qordox_make/art_input.h"
#include "screenpack/art_canvas.h"

namespace {

void check(const qordox_make::ArtInput& input) {
    for (const std::string& line : input.errors) {
        if (line.rfind("fuzz.ans:", 0) != 0) {
            std::abort();
        }
    }
    for (const std::string& line : input.warnings) {
        if (line.rfind("fuzz.ans:", 0) != 0) {
            std::abort();
        }
    }
    if (input.ok() &&
        (input.packed.empty() || input.packed.size() > 65535 || input.packed.back() != 0)) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2 || size - 2 > qordox_make::ART_LIMIT_BYTES) {
        return 0;
    }
    const int row = (data[0] | data[1] << 8) % (screenpack::ArtCanvas::MAX_ROWS + 1);
    const std::optional<int> from = row == 0 ? std::nullopt : std::optional<int>(row);
    const std::string_view art(reinterpret_cast<const char*>(data) + 2, size - 2);
    check(qordox_make::read_art_input(art, "fuzz.ans", "--menu-from", from, pc::code_page_437()));
    const pc::CodePage& page = pc::code_pages()[data[0] % pc::CODE_PAGE_COUNT];
    check(qordox_make::read_art_input(art, "fuzz.ans", "--menu-from", from, page, true));
    return 0;
}
