// The terminal key decoder on arbitrary bytes and delays. The input is a series of chunks: a
// byte of delay (milliseconds since the previous chunk), a byte of length, then that many
// bytes. Checked: every output is a valid key byte sequence (an extended key is 0 and a scan
// code a PC keyboard sends), and a lone Esc typed afterwards always arrives as 27.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/scan_codes.h"
#include "platform/vt/key_decoder.h"

namespace {

namespace scan = pc::scan;

// The code of Alt with a letter, a digit, '-' or '=' (ESC and the character in one read).
bool is_alt_code(std::uint8_t code) {
    for (char ch = ' '; ch <= '~'; ++ch) {
        if (code != 0 && pc::alt_scan_code(ch) == code) {
            return true;
        }
    }
    return false;
}

bool is_scan_code(std::uint8_t code) {
    return is_alt_code(code) || code == scan::SHIFT_TAB ||
           (code >= scan::F1 && code < scan::F1 + 10) || code == scan::HOME || code == scan::UP ||
           code == scan::PGUP || code == scan::LEFT || code == scan::RIGHT || code == scan::END ||
           code == scan::DOWN || code == scan::PGDN || code == scan::INS || code == scan::DEL ||
           code == scan::F11 || code == scan::F12;
}

void check_key_bytes(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\0') {
            if (i + 1 >= bytes.size() || !is_scan_code(static_cast<std::uint8_t>(bytes[i + 1]))) {
                std::abort();
            }
            ++i;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    pc::vt::KeyDecoder decoder(pc::vt::DecoderOptions{size > 0 && (bytes[0] & 1) == 0, {}});
    pc::vt::DecodedInput out;
    std::uint64_t now = 1000;
    std::size_t i = 0;
    while (i + 2 <= size) {
        now += bytes[i];
        const std::size_t length = bytes[i + 1];
        i += 2;
        const std::size_t take = length < size - i ? length : size - i;
        decoder.feed(std::string_view(reinterpret_cast<const char*>(bytes + i), take), now, out);
        i += take;
        if (const auto deadline = decoder.deadline(); deadline && *deadline < now) {
            std::abort();  // a deadline already past should have been settled
        }
    }
    decoder.expire(now + 10'000, out);
    if (decoder.deadline()) {
        std::abort();
    }
    check_key_bytes(out.key_bytes);

    pc::vt::DecodedInput esc;
    decoder.feed("\x1b", now + 20'000, esc);
    decoder.expire(now + 20'000 + pc::vt::KeyDecoder::ESC_DELAY_MS + 1, esc);
    if (esc.key_bytes != "\x1b") {
        std::abort();
    }
    return 0;
}
