#include "screenpack/control_sequence.h"

#include <algorithm>

namespace screenpack {
namespace {

constexpr char ESC = 27;
constexpr char BEL = 7;
constexpr char MUSIC_END = 14;  // ^N
constexpr int LARGEST_PARAMETER = 9999;

bool is_private_marker(char c) {
    return c == '?' || c == '=' || c == '>' || c == '<';
}
bool is_intermediate(char c) {
    return c >= 0x20 && c <= 0x2F;
}
bool is_final(char c) {
    return c >= 0x40 && c <= 0x7E;
}

// A sequence that runs to the end of the bytes: it takes them all, so that a scan that meets
// another such sequence does not read them again.
Escape cut_short(std::string_view bytes, std::size_t at) {
    Escape escape;
    escape.kind = EscapeKind::cut_short;
    escape.length = bytes.size() - at;
    escape.text = bytes.substr(at + 1);
    return escape;
}

// A sequence broken at `pos` by a byte that it cannot hold: its text is what came before.
Escape unfinished(std::string_view bytes, std::size_t at, std::size_t pos) {
    Escape escape;
    escape.text = bytes.substr(at + 1, pos - at - 1);
    return escape;
}

Escape control_sequence(std::string_view bytes, std::size_t at) {
    Escape escape;
    std::size_t pos = at + 2;
    if (pos < bytes.size() && is_private_marker(bytes[pos])) {
        escape.marker = bytes[pos++];
    }
    Parameter param;
    bool any = false;
    for (; pos < bytes.size(); ++pos) {
        const char c = bytes[pos];
        int& value = param.parts[param.count - 1];
        if (c >= '0' && c <= '9') {
            value = std::min(value * 10 + (c - '0'), LARGEST_PARAMETER);
            any = true;
        } else if (c == ':') {
            if (param.count == Parameter::MAX_PARTS) {
                return unfinished(bytes, at, pos);
            }
            param.parts[param.count++] = 0;
        } else if (c == ';') {
            if (!escape.params.push_back(param)) {
                return unfinished(bytes, at, pos);
            }
            param = Parameter{};
            any = false;
        } else if (is_intermediate(c)) {
            continue;
        } else if (is_final(c)) {
            if ((any || param.count > 1 || !escape.params.empty()) &&
                !escape.params.push_back(param)) {
                return unfinished(bytes, at, pos);
            }
            escape.kind = EscapeKind::control;
            escape.final = c;
            escape.length = pos + 1 - at;
            escape.text = bytes.substr(at + 1, escape.length - 1);
            return escape;
        } else {
            return unfinished(bytes, at, pos);
        }
    }
    return cut_short(bytes, at);
}

// A music string runs from its M or N, with no parameter before it, to the ^N.
bool is_music(std::string_view bytes, std::size_t at) {
    return at + 2 < bytes.size() && (bytes[at + 2] == 'M' || bytes[at + 2] == 'N');
}

Escape music(std::string_view bytes, std::size_t at) {
    const std::size_t end = bytes.find(MUSIC_END, at + 3);
    if (end == std::string_view::npos) {
        return cut_short(bytes, at);
    }
    Escape escape;
    escape.kind = EscapeKind::music;
    escape.length = end + 1 - at;
    escape.text = bytes.substr(at + 1, escape.length - 1);
    return escape;
}

Escape operating_system_command(std::string_view bytes, std::size_t at) {
    Escape escape;
    for (std::size_t pos = at + 2; pos < bytes.size(); ++pos) {
        const bool bell = bytes[pos] == BEL;
        const bool string_terminator =
            bytes[pos] == ESC && pos + 1 < bytes.size() && bytes[pos + 1] == '\\';
        if (bell || string_terminator) {
            escape.kind = EscapeKind::osc;
            escape.length = pos + (bell ? 1 : 2) - at;
            escape.text = bytes.substr(at + 1, escape.length - 1);
            return escape;
        }
    }
    return cut_short(bytes, at);
}

}  // namespace

Escape parse_escape(std::string_view bytes, std::size_t at) {
    if (at + 1 >= bytes.size()) {
        return cut_short(bytes, at);
    }
    if (bytes[at + 1] == '[') {
        return is_music(bytes, at) ? music(bytes, at) : control_sequence(bytes, at);
    }
    if (bytes[at + 1] == ']') {
        return operating_system_command(bytes, at);
    }
    Escape escape;
    escape.kind = EscapeKind::not_control;
    return escape;
}

}  // namespace screenpack
