#include "platform/vt/escape_keys.h"

#include <cstdint>

#include "platform/scan_codes.h"

namespace pc::vt {
namespace {

bool is_final_byte(unsigned char c) {
    return c >= 0x40 && c <= 0x7E;
}
bool is_parameter_or_intermediate(unsigned char c) {
    return c >= 0x20 && c <= 0x3F;
}

EscapeMatch incomplete() {
    return EscapeMatch{};
}

EscapeMatch key(std::size_t length, std::string key_bytes) {
    return EscapeMatch{EscapeMatch::Kind::key, length, std::move(key_bytes), {}};
}

EscapeMatch ignored(std::size_t length) {
    return EscapeMatch{EscapeMatch::Kind::ignored, length, {}, {}};
}

EscapeMatch invalid(std::size_t length) {
    return EscapeMatch{EscapeMatch::Kind::invalid, length, {}, {}};
}

EscapeMatch mouse(std::size_t length, int button, int col, int row) {
    return EscapeMatch{EscapeMatch::Kind::mouse, length, {}, MouseReport{button, col, row}};
}

EscapeMatch answer(EscapeMatch::Kind kind, std::size_t length, int number = 0) {
    return EscapeMatch{kind, length, {}, {}, number};
}

// The numbers of a parameter string ("1;5" -> {1, 5}); an empty field is 0. Sub-parameters
// (after ':') are skipped.
std::vector<int> parameter_numbers(std::string_view params) {
    std::vector<int> numbers{0};
    bool in_sub_parameter = false;
    for (char c : params) {
        if (c == ';') {
            numbers.push_back(0);
            in_sub_parameter = false;
        } else if (c == ':') {
            in_sub_parameter = true;
        } else if (c >= '0' && c <= '9' && !in_sub_parameter) {
            int& n = numbers.back();
            if (n < 100000) {
                n = n * 10 + (c - '0');
            }
        }
    }
    return numbers;
}

bool only_digits_and_separators(std::string_view params) {
    for (char c : params) {
        if (!((c >= '0' && c <= '9') || c == ';' || c == ':')) {
            return false;
        }
    }
    return true;
}

// ESC [ n ~ (and rxvt's ^ @ $ for the same keys with modifiers).
std::string tilde_key(int number) {
    switch (number) {
        case 1:
        case 7:
            return extended_key(scan::HOME);
        case 2:
            return extended_key(scan::INS);
        case 3:
            return extended_key(scan::DEL);
        case 4:
        case 8:
            return extended_key(scan::END);
        case 5:
            return extended_key(scan::PGUP);
        case 6:
            return extended_key(scan::PGDN);
        case 23:
            return function_key(11);
        case 24:
            return function_key(12);
        default:
            break;
    }
    if (number >= 11 && number <= 15) {
        return function_key(number - 10);
    }
    if (number >= 17 && number <= 21) {
        return function_key(number - 11);
    }
    return {};
}

// The keys that end in a letter, shared by CSI and SS3 forms (modifiers are ignored).
std::string letter_key(char final_byte) {
    switch (final_byte) {
        case 'A':
            return extended_key(scan::UP);
        case 'B':
            return extended_key(scan::DOWN);
        case 'C':
            return extended_key(scan::RIGHT);
        case 'D':
            return extended_key(scan::LEFT);
        case 'H':
            return extended_key(scan::HOME);
        case 'F':
            return extended_key(scan::END);
        case 'P':
        case 'Q':
        case 'R':
        case 'S':
            return function_key(final_byte - 'P' + 1);
        default:
            return {};
    }
}

EscapeMatch sgr_mouse(std::size_t length, std::string_view params) {
    const std::vector<int> n = parameter_numbers(params.substr(1));
    if (n.size() != 3 || n[1] < 1 || n[2] < 1) {
        return ignored(length);
    }
    return mouse(length, n[0], n[1], n[2]);
}

EscapeMatch interpret_csi(std::size_t length, std::string_view params, char final_byte) {
    if (!params.empty() && params[0] == '<') {
        return final_byte == 'M' || final_byte == 'm' ? sgr_mouse(length, params) : ignored(length);
    }
    if (!params.empty() && params[0] == '?' && final_byte == 'c') {
        return answer(EscapeMatch::Kind::device_attributes, length);
    }
    if (!only_digits_and_separators(params)) {
        return ignored(length);  // private or malformed
    }
    const std::vector<int> n = parameter_numbers(params);
    if (final_byte == '~' || final_byte == '^' || final_byte == '@' || final_byte == '$') {
        std::string bytes = tilde_key(n[0]);
        return bytes.empty() ? ignored(length) : key(length, std::move(bytes));
    }
    if (final_byte == 'Z') {
        return key(length, extended_key(scan::SHIFT_TAB));
    }
    if (final_byte == 'P' && params.empty()) {
        return key(length, extended_key(scan::DEL));  // st without keypad-transmit mode
    }
    const bool function_letter = final_byte >= 'P' && final_byte <= 'S';
    if (function_letter && !params.empty() && n[0] != 1) {
        return ignored(length);  // a cursor position report, not F1-F4
    }
    std::string bytes = letter_key(final_byte);
    return bytes.empty() ? ignored(length) : key(length, std::move(bytes));
}

// ESC [ [ A..E: the Linux console's F1-F5.
EscapeMatch linux_function_key(std::string_view bytes) {
    if (bytes.size() < 4) {
        return incomplete();
    }
    const unsigned char c = static_cast<unsigned char>(bytes[3]);
    if (c >= 'A' && c <= 'E') {
        return key(4, function_key(c - 'A' + 1));
    }
    return is_final_byte(c) ? ignored(4) : invalid(3);
}

// ESC [ M b x y: the original xterm mouse report, three raw bytes offset by 32.
EscapeMatch x10_mouse(std::string_view bytes) {
    if (bytes.size() < 6) {
        return incomplete();
    }
    const auto value = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]) - 32; };
    return mouse(6, value(3), value(4), value(5));
}

bool is_printable(unsigned char c) {
    return c >= 0x20 && c < 0x7F;
}

// ESC and a printable character in one read: terminals send Alt with a key so. It becomes the
// PC's code for Alt with that key, where the PC has one.
EscapeMatch alt_key(char ch) {
    const std::uint8_t scan = alt_scan_code(ch);
    return scan != 0 ? key(2, extended_key(scan)) : ignored(2);
}

EscapeMatch match_csi(std::string_view bytes) {
    if (bytes.size() < 3) {
        return incomplete();
    }
    if (bytes[2] == '[') {
        return linux_function_key(bytes);
    }
    if (bytes[2] == 'M') {
        return x10_mouse(bytes);
    }
    std::size_t i = 2;
    bool digits_only = true;
    while (i < bytes.size() && is_parameter_or_intermediate(bytes[i])) {
        // rxvt ends Shift+key with '$', which is an intermediate byte elsewhere.
        if (bytes[i] == '$' && digits_only && i > 2) {
            return interpret_csi(i + 1, bytes.substr(2, i - 2), '$');
        }
        digits_only = digits_only && bytes[i] >= '0' && bytes[i] <= '9';
        ++i;
    }
    if (i == bytes.size()) {
        return i >= MAX_SEQUENCE_LENGTH ? invalid(i) : incomplete();
    }
    if (!is_final_byte(bytes[i])) {
        return invalid(i);  // interrupted: drop it, decode the interrupting byte afresh
    }
    return interpret_csi(i + 1, bytes.substr(2, i - 2), bytes[i]);
}

// Keys of the numeric keypad in application mode (ESC O j .. ESC O y).
char keypad_character(char final_byte) {
    switch (final_byte) {
        case 'j':
            return '*';
        case 'k':
            return '+';
        case 'l':
            return ',';
        case 'm':
            return '-';
        case 'n':
            return '.';
        case 'o':
            return '/';
        case 'X':
            return '=';
        default:
            break;
    }
    return final_byte >= 'p' && final_byte <= 'y' ? static_cast<char>('0' + final_byte - 'p')
                                                  : '\0';
}

EscapeMatch match_ss3(std::string_view bytes) {
    std::size_t i = 2;
    while (i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9') {
        ++i;  // an old form of modifiers
    }
    if (i == bytes.size()) {
        return incomplete();
    }
    const char final_byte = bytes[i];
    if (!is_final_byte(final_byte)) {
        return invalid(i);
    }
    const std::size_t length = i + 1;
    if (final_byte == 'M') {
        return key(length, ordinary_key(KEY_ENTER_BYTE));
    }
    if (const char c = keypad_character(final_byte); c != '\0') {
        return key(length, std::string(1, c));
    }
    std::string bytes_of_key = letter_key(final_byte);
    return bytes_of_key.empty() ? ignored(length) : key(length, std::move(bytes_of_key));
}

// The cursor shape in the body of a DECRQSS answer, "1$r" Ps " q"; -1 for any other body (an
// answer "0$r" to a request the terminal does not know, say).
int cursor_shape_answer(std::string_view body) {
    constexpr std::string_view PREFIX = "1$r";
    constexpr std::string_view SUFFIX = " q";
    if (body.size() <= PREFIX.size() + SUFFIX.size() || body.substr(0, PREFIX.size()) != PREFIX ||
        body.substr(body.size() - SUFFIX.size()) != SUFFIX) {
        return -1;
    }
    const std::string_view digits =
        body.substr(PREFIX.size(), body.size() - PREFIX.size() - SUFFIX.size());
    if (digits.size() > 2 || digits.find_first_not_of("0123456789") != std::string_view::npos) {
        return -1;
    }
    return parameter_numbers(digits)[0];
}

// ESC P ... ESC \: a device control string, which terminals send only as answers (they begin
// with a digit or '>'). ESC P followed by anything else is Alt+P, and then that.
EscapeMatch match_dcs(std::string_view bytes) {
    if (bytes.size() < 3) {
        return incomplete();
    }
    const char first = bytes[2];
    if (!((first >= '0' && first <= '9') || first == '>')) {
        return alt_key('P');
    }
    const std::size_t end = bytes.find('\x1b', 2);
    if (end == std::string_view::npos || end + 1 == bytes.size()) {
        return bytes.size() >= MAX_SEQUENCE_LENGTH ? invalid(bytes.size()) : incomplete();
    }
    if (bytes[end + 1] != '\\') {
        return invalid(end);  // interrupted: drop it, decode the interrupting ESC afresh
    }
    const int shape = cursor_shape_answer(bytes.substr(2, end - 2));
    return shape >= 0 ? answer(EscapeMatch::Kind::cursor_shape, end + 2, shape) : ignored(end + 2);
}

// A terminfo key string: an exact match, or a reason to wait.
bool match_extra(std::string_view bytes, const std::vector<KeyString>& extra, EscapeMatch& out) {
    bool longer_possible = false;
    for (const KeyString& k : extra) {
        if (bytes.substr(0, k.sequence.size()) == k.sequence) {
            out = key(k.sequence.size(), k.key_bytes);
            return true;
        }
        if (std::string_view(k.sequence).substr(0, bytes.size()) == bytes) {
            longer_possible = true;
        }
    }
    if (longer_possible) {
        out = incomplete();
        return true;
    }
    return false;
}

}  // namespace

EscapeMatch match_escape(std::string_view bytes, const std::vector<KeyString>& extra) {
    if (EscapeMatch m; match_extra(bytes, extra, m)) {
        return m;
    }
    if (bytes.size() < 2) {
        return incomplete();
    }
    switch (bytes[1]) {
        case '[':
            return match_csi(bytes);
        case 'O':
            return match_ss3(bytes);
        case 'P':
            return match_dcs(bytes);
        default:
            break;
    }
    if (is_printable(static_cast<unsigned char>(bytes[1]))) {
        return alt_key(bytes[1]);
    }
    // Esc and a control key (Enter, Tab, Esc again) or a sequence: two keys. The Esc is a key
    // of its own; what follows is decoded afresh.
    return key(1, ordinary_key(KEY_ESC_BYTE));
}

}  // namespace pc::vt
