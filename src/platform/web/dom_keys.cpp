#include "platform/web/dom_keys.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "platform/cp437.h"
#include "platform/scan_codes.h"

namespace pc::web {
namespace {

struct NamedExtendedKey {
    std::string_view name;
    std::uint8_t scan_code;
};

constexpr std::array<NamedExtendedKey, 10> EXTENDED_KEYS{{
    {"ArrowUp", scan::UP},
    {"ArrowDown", scan::DOWN},
    {"ArrowLeft", scan::LEFT},
    {"ArrowRight", scan::RIGHT},
    {"PageUp", scan::PGUP},
    {"PageDown", scan::PGDN},
    {"Home", scan::HOME},
    {"End", scan::END},
    {"Insert", scan::INS},
    {"Delete", scan::DEL},
}};

struct NamedOrdinaryKey {
    std::string_view name;
    std::uint8_t code;
};

constexpr std::array<NamedOrdinaryKey, 4> CONTROL_KEYS{{
    {"Escape", KEY_ESC_BYTE},
    {"Enter", KEY_ENTER_BYTE},
    {"Backspace", KEY_BACKSPACE_BYTE},
    {"Tab", KEY_TAB_BYTE},
}};

// "F1".."F12" -> 1..12.
std::optional<int> function_key_number(std::string_view key) {
    if (key.size() < 2 || key.size() > 3 || key[0] != 'F') {
        return std::nullopt;
    }
    int number = 0;
    for (const char digit : key.substr(1)) {
        if (digit < '0' || digit > '9') {
            return std::nullopt;
        }
        number = number * 10 + (digit - '0');
    }
    if (number < 1 || number > 12) {
        return std::nullopt;
    }
    return number;
}

// Bytes of the UTF-8 sequence that `lead` begins, as its high bits tell; whether it can begin
// one at all is single_character's check.
std::size_t sequence_length(unsigned char lead) {
    return lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
}

// The one character of a UTF-8 string that holds exactly one; nullopt otherwise.
std::optional<char32_t> single_character(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = sequence_length(lead);
    if (text.size() != length || (lead >= 0x80 && lead < 0xC2) || lead > 0xF4) {
        return std::nullopt;
    }
    char32_t ch = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) {
            return std::nullopt;
        }
        ch = (ch << 6) | (next & 0x3F);
    }
    return ch;
}

// A typed character's code, or nullopt when it has none or its code is a control code (the
// picture of a control code would act as that control key).
std::optional<std::uint8_t> typed_code(char32_t ch) {
    const int code = unicode_to_cp437(ch);
    if (code < 0x20 || code == 0x7F) {
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(code);
}

std::string control_letter(char32_t ch) {
    if (ch >= U'a' && ch <= U'z') {
        return ordinary_key(static_cast<std::uint8_t>(ch - U'a' + 1));
    }
    if (ch >= U'A' && ch <= U'Z') {
        return ordinary_key(static_cast<std::uint8_t>(ch - U'A' + 1));
    }
    return {};
}

}  // namespace

std::string key_bytes(std::string_view key, unsigned modifiers) {
    if (modifiers & (MOD_ALT | MOD_META)) {
        return {};  // the browser's and the system's own shortcuts
    }
    for (const auto& [name, scan_code] : EXTENDED_KEYS) {
        if (key == name) {
            return extended_key(scan_code);
        }
    }
    if (const auto number = function_key_number(key)) {
        return function_key(*number);
    }
    for (const auto& [name, code] : CONTROL_KEYS) {
        if (key == name) {
            if (code == KEY_TAB_BYTE && (modifiers & MOD_SHIFT)) {
                return extended_key(scan::SHIFT_TAB);
            }
            return ordinary_key(code);
        }
    }
    const auto ch = single_character(key);
    if (!ch) {
        return {};
    }
    if (modifiers & MOD_CTRL) {
        return control_letter(*ch);
    }
    const auto code = typed_code(*ch);
    return code ? ordinary_key(*code) : std::string{};
}

std::string paste_bytes(std::string_view text) {
    std::string bytes;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t length =
            std::min(sequence_length(static_cast<unsigned char>(text[at])), text.size() - at);
        const std::string_view piece = text.substr(at, length);
        at += length;
        if (piece == "\r") {
            bytes += static_cast<char>(KEY_ENTER_BYTE);
            if (at < text.size() && text[at] == '\n') {
                ++at;
            }
        } else if (piece == "\n") {
            bytes += static_cast<char>(KEY_ENTER_BYTE);
        } else if (piece == "\t") {
            bytes += static_cast<char>(KEY_TAB_BYTE);
        } else if (const auto ch = single_character(piece)) {
            if (const auto code = typed_code(*ch)) {
                bytes += static_cast<char>(*code);
            }
        }
    }
    return bytes;
}

}  // namespace pc::web
