#include "platform/vt/key_decoder.h"

#include "platform/mouse_driver.h"
#include "platform/scan_codes.h"

namespace pc::vt {
namespace {

constexpr unsigned char ESC = 0x1b;

// Bytes of a UTF-8 sequence by its lead byte; 0 for a byte that cannot lead one.
std::size_t utf8_length(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

bool is_continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

char32_t utf8_value(std::string_view bytes) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    char32_t value = bytes.size() == 2   ? (lead & 0x1F)
                     : bytes.size() == 3 ? (lead & 0x0F)
                                         : (lead & 0x07);
    for (std::size_t i = 1; i < bytes.size(); ++i) {
        value = (value << 6) | (static_cast<unsigned char>(bytes[i]) & 0x3F);
    }
    return value;
}

bool well_formed(char32_t value, std::size_t length) {
    const char32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    return value >= smallest && value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF);
}

}  // namespace

KeyDecoder::KeyDecoder(DecoderOptions options) : options_(std::move(options)) {}

void KeyDecoder::feed(std::string_view bytes, std::uint64_t now_ms, DecodedInput& out) {
    expire(now_ms, out);
    if (bytes.empty()) {
        return;
    }
    pending_.append(bytes);
    last_byte_ms_ = now_ms;
    pending_.erase(0, decode_pending(out));
}

void KeyDecoder::expire(std::uint64_t now_ms, DecodedInput& out) {
    const std::optional<std::uint64_t> due = deadline();
    if (!due || now_ms < *due) {
        return;
    }
    if (pending_.size() == 1 && static_cast<unsigned char>(pending_[0]) == ESC) {
        out.key_bytes.push_back(static_cast<char>(KEY_ESC_BYTE));
    } else if (pending_ == "\x1bP" || pending_ == "\x1bO") {
        // No sequence followed: Alt with the letter.
        out.key_bytes.append(extended_key(alt_scan_code(pending_[1])));
    }
    pending_.clear();
}

std::optional<std::uint64_t> KeyDecoder::deadline() const {
    if (pending_.empty()) {
        return std::nullopt;
    }
    const bool lone_esc = pending_.size() == 1 && static_cast<unsigned char>(pending_[0]) == ESC;
    return last_byte_ms_ + (lone_esc ? ESC_DELAY_MS : SEQUENCE_TIMEOUT_MS);
}

std::size_t KeyDecoder::decode_pending(DecodedInput& out) {
    std::size_t used = 0;
    while (used < pending_.size()) {
        const std::size_t n = decode_one(std::string_view(pending_).substr(used), out);
        if (n == 0) {
            break;
        }
        used += n;
    }
    return used;
}

std::size_t KeyDecoder::decode_one(std::string_view bytes, DecodedInput& out) {
    const auto first = static_cast<unsigned char>(bytes[0]);
    if (first == ESC && bytes.size() >= 2 && static_cast<unsigned char>(bytes[1]) >= 0x80) {
        // Alt with a typed character beyond ASCII, which the PC has no code for: dropped whole.
        DecodedInput dropped;
        const std::size_t n = decode_one(bytes.substr(1), dropped);
        return n == 0 ? 0 : 1 + n;
    }
    if (first == ESC) {
        const EscapeMatch m = match_escape(bytes, options_.extra_keys);
        switch (m.kind) {
            case EscapeMatch::Kind::incomplete:
                return 0;
            case EscapeMatch::Kind::key:
                out.key_bytes.append(m.key_bytes);
                break;
            case EscapeMatch::Kind::mouse:
                mouse_report(m.mouse, out);
                break;
            case EscapeMatch::Kind::cursor_shape:
                out.cursor_shape = m.number;
                break;
            case EscapeMatch::Kind::device_attributes:
                out.device_attributes = true;
                break;
            case EscapeMatch::Kind::ignored:
            case EscapeMatch::Kind::invalid:
                break;
        }
        return m.length;
    }
    if (options_.utf8 && first >= 0x80) {
        return decode_utf8(bytes, out);
    }
    plain_byte(first, out);
    return 1;
}

std::size_t KeyDecoder::decode_utf8(std::string_view bytes, DecodedInput& out) {
    const std::size_t length = utf8_length(static_cast<unsigned char>(bytes[0]));
    if (length == 0) {
        return 1;  // a stray continuation or an impossible lead byte
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (i == bytes.size()) {
            return 0;
        }
        if (!is_continuation(static_cast<unsigned char>(bytes[i]))) {
            return i;  // cut short: drop what came, decode the interrupting byte afresh
        }
    }
    const char32_t value = utf8_value(bytes.substr(0, length));
    if (well_formed(value, length)) {
        typed_character(value, out);
    }
    return length;
}

void KeyDecoder::plain_byte(unsigned char byte, DecodedInput& out) {
    if (byte == 0x7F) {
        out.key_bytes.push_back(static_cast<char>(KEY_BACKSPACE_BYTE));
    } else if (byte >= 0x80) {
        typed_character(byte, out);  // Latin-1
    } else if (byte != 0) {
        // A NUL would start an extended key of its own; Ctrl+Space is dropped instead.
        out.key_bytes.push_back(static_cast<char>(byte));
    }
}

void KeyDecoder::typed_character(char32_t ch, DecodedInput& out) {
    const int code = options_.code_page->code_of(ch);
    // Pictures of control codes (a typed U+263A, say) would act as control keys: dropped.
    if (code >= 0x20 && code != 0x7F) {
        out.key_bytes.push_back(static_cast<char>(code));
    }
}

void KeyDecoder::mouse_report(const MouseReport& report, DecodedInput& out) {
    const int button = report.button;
    if (button >= 128) {
        return;  // extra buttons
    }
    // The motion bit first: after the wheel, urxvt reports plain motion as 96 or 97 (motion 32,
    // plus 64 and the last wheel button), which is no notch.
    const bool wheel = (button & 32) == 0 && (button & 64) != 0;
    if (wheel) {
        switch (button & 3) {
            case 0:
                out.vertical -= WHEEL_NOTCH_MICKEYS;
                break;
            case 1:
                out.vertical += WHEEL_NOTCH_MICKEYS;
                break;
            case 2:
                out.horizontal -= WHEEL_NOTCH_MICKEYS;
                break;
            default:
                out.horizontal += WHEEL_NOTCH_MICKEYS;
                break;
        }
    } else if (mouse_row_ != 0) {
        out.horizontal += (report.col - mouse_col_) * MICKEYS_PER_CELL;
        out.vertical += (report.row - mouse_row_) * MICKEYS_PER_CELL;
    }
    mouse_col_ = report.col;
    mouse_row_ = report.row;
}

}  // namespace pc::vt
