// The web page's key names and pasted text on arbitrary bytes. The input's first byte holds
// the modifiers; the rest is both a key name and a pasted text. Checked: a key gives nothing,
// one ordinary byte that is no NUL, or a NUL and a scan code; a paste gives only typed codes,
// Enter and Tab, and never more keys than its bytes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/scan_codes.h"
#include "platform/web/dom_keys.h"

namespace {

bool typed_or_control(std::uint8_t code) {
    return code >= 0x20 ? code != 0x7F : (code >= 1 && code <= 26) || code == pc::KEY_ESC_BYTE;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const unsigned modifiers = data[0] & 0x0F;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    const std::string key = pc::web::key_bytes(text, modifiers);
    if (key.size() > 2 || (key.size() == 2 && key[0] != '\0') ||
        (key.size() == 1 && !typed_or_control(static_cast<std::uint8_t>(key[0])))) {
        std::abort();
    }

    const std::string typed = pc::web::paste_bytes(text);
    if (typed.size() > text.size()) {
        std::abort();
    }
    for (const char c : typed) {
        const auto code = static_cast<std::uint8_t>(c);
        if (code < 0x20 ? code != pc::KEY_ENTER_BYTE && code != pc::KEY_TAB_BYTE : code == 0x7F) {
            std::abort();
        }
    }
    return 0;
}
