// screenpack on arbitrary art: a clean PackedScreen that expands back to the grid it was
// packed from, or errors of the form "FILE:LINE:COL: what is wrong". Never a crash. The screen
// written back as art (in code page 437, or UTF-8 where that cannot hold it, as --extract
// does) reads and packs to the same image and record.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "accepted_screen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view art(reinterpret_cast<const char*>(bytes), size);
    const auto encoding = size > 0 && bytes[0] % 2 == 0 ? screenpack::Encoding::automatic
                                                        : screenpack::Encoding::code_page;
    const screenpack::ReadResult read =
        screenpack::read_ans(art, "fuzz.ans", encoding, pc::code_page_437());
    if (!read.ok()) {
        for (const std::string& error : read.errors) {
            if (error.rfind("fuzz.ans:", 0) != 0) {
                std::abort();
            }
        }
        return 0;
    }
    check_accepted_screen(read);
    return 0;
}
