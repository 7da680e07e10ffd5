// The escape sequences of ANSI art, split into their parts: control sequences (ESC [, an
// optional private marker ? = > or <, parameters, a final byte), operating-system commands
// (ESC ], ended by BEL or ESC \), which terminal art uses for titles and links, and the ANSI
// music of BBS art (ESC [ M or ESC [ N, the notes, and ^N).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace screenpack {

enum class EscapeKind {
    control,      // ESC [ ...
    osc,          // ESC ] ... BEL
    music,        // ESC [ M ... ^N or ESC [ N ... ^N
    not_control,  // ESC followed by anything else
    unfinished,   // a byte that no sequence holds comes before its end
    cut_short,    // the bytes end before the sequence does
};

// One parameter: its number, then the sub-parameters joined to it by ':'.
struct Parameter {
    static constexpr std::size_t MAX_PARTS = 6;  // 38:2:space:R:G:B
    // Only the first `count` are set: art holds a sequence for nearly every cell, and clearing
    // the rest would cost more than reading it.
    std::array<int, MAX_PARTS> parts;
    std::size_t count = 1;
    Parameter() { parts[0] = 0; }
    int front() const { return parts[0]; }
    const int* begin() const { return parts.data(); }
    const int* end() const { return parts.data() + count; }
};

// A sequence's parameters, without allocating: art holds a sequence for nearly every cell.
class Parameters {
  public:
    static constexpr std::size_t MAX_PARAMETERS = 16;
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const Parameter& operator[](std::size_t i) const { return items_[i]; }
    // False when the sequence holds more than MAX_PARAMETERS.
    bool push_back(const Parameter& parameter) {
        if (size_ == MAX_PARAMETERS) {
            return false;
        }
        Parameter& item = items_[size_++];
        item.count = parameter.count;
        std::copy(parameter.begin(), parameter.end(), item.parts.begin());
        return true;
    }

  private:
    std::array<Parameter, MAX_PARAMETERS> items_;
    std::size_t size_ = 0;
};

struct Escape {
    EscapeKind kind = EscapeKind::unfinished;
    // Bytes from the ESC on: 1 for not_control and unfinished, the rest of the bytes for
    // cut_short (so that no later scan reads them again).
    std::size_t length = 1;
    char marker = 0;  // a control sequence's private marker, or 0
    // An empty parameter reads as 0.
    Parameters params;
    char final = 0;
    std::string_view text;  // the sequence as written, from the byte after the ESC

    // Parameter `i`'s first number, or `otherwise` when the sequence has no parameter `i`.
    int param(std::size_t i, int otherwise) const {
        return i < params.size() ? params[i].front() : otherwise;
    }
};

// The sequence whose ESC is at `at`.
Escape parse_escape(std::string_view bytes, std::size_t at);

}  // namespace screenpack
