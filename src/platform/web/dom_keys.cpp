#include "platform/web/dom_keys.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "platform/code_page.h"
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

constexpr std::array<NamedOrdinaryKey, 3> CONTROL_KEYS{{
    {"Escape", KEY_ESC_BYTE},
    {"Enter", KEY_ENTER_BYTE},
    {"Backspace", KEY_BACKSPACE_BYTE},
}};

// The function keys the program reads: F1 searches, F2 prints.
constexpr std::array<std::string_view, 2> FUNCTION_KEYS{"F1", "F2"};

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

// A typed character's code on the selected code page, or nullopt when the page has none for it
// or its code is a control code (the picture of a control code would act as that control key).
std::optional<std::uint8_t> typed_code(char32_t ch) {
    const int code = selected_code_page().code_of(ch);
    if (code < 0x20 || code == 0x7F) {
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(code);
}

// Ctrl-X stops printing; every other Ctrl key is the browser's (copy, find, reload, ...).
std::string control_key(char32_t ch) {
    if (ch == U'x' || ch == U'X') {
        return ordinary_key(KEY_CTRL_X_BYTE);
    }
    return {};
}

}  // namespace

std::string key_bytes(std::string_view key, unsigned modifiers) {
    if (modifiers & (MOD_ALT | MOD_META)) {
        return {};  // the browser's and the system's own shortcuts
    }
    const bool ctrl = (modifiers & MOD_CTRL) != 0;
    for (const auto& [name, scan_code] : EXTENDED_KEYS) {
        if (key == name) {
            return ctrl ? std::string{} : extended_key(scan_code);  // Ctrl-PgDn: next tab
        }
    }
    for (std::size_t i = 0; i < FUNCTION_KEYS.size(); ++i) {
        if (key == FUNCTION_KEYS[i]) {
            return ctrl ? std::string{} : function_key(static_cast<int>(i) + 1);
        }
    }
    for (const auto& [name, code] : CONTROL_KEYS) {
        if (key == name) {
            return ctrl ? std::string{} : ordinary_key(code);
        }
    }
    const auto ch = single_character(key);
    if (!ch) {
        return {};
    }
    if (ctrl) {
        return control_key(*ch);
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
