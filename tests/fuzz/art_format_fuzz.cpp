// One of the art readers of the field's other formats (the file name's extension, given at
// build time as FUZZ_ART_NAME, chooses it) on arbitrary bytes: errors of the form "FILE: ..."
// or "FILE:LINE:COL: ...", or a sound screen (accepted_screen.h). Never a crash, and linear in
// the bytes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "accepted_screen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string name = FUZZ_ART_NAME;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const screenpack::ReadResult read =
        screenpack::read_art(bytes, name, screenpack::Encoding::automatic, pc::code_page_437());
    for (const std::string& line : read.errors) {
        if (line.rfind(name + ":", 0) != 0) {
            std::abort();
        }
    }
    if (!read.ok()) {
        return 0;
    }
    check_accepted_screen(read);
    return 0;
}
