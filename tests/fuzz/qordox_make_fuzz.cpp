// qordox-make's readers of untrusted input: the ELF and PE section finder over any bytes (a place
// found lies wholly inside them, and nothing is read outside), and the farewell markup (an
// accepted line converts back to the same text, and errors name their place). Never a crash.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "qordox_make/farewell_markup.h"
#include "qordox_make/program_section.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const qordox_make::SectionPlace place = qordox_make::find_section(bytes, ".qordox_content");
    if (place.ok() && (place.offset > size || place.size > size - place.offset)) {
        std::abort();
    }
    const qordox_make::FarewellResult farewell =
        qordox_make::farewell_from_utf8(bytes, pc::code_page_437());
    if (farewell.ok() &&
        qordox_make::farewell_to_utf8(farewell.markup, pc::code_page_437()) != bytes) {
        std::abort();
    }
    for (const std::string& error : farewell.errors) {
        if (error.rfind("--farewell:1:", 0) != 0) {
            std::abort();
        }
    }
    return 0;
}
