// What an escape sequence from the terminal means: a key, a mouse report, an answer to one of
// the host's questions, nothing, or not yet known. A pure function of the bytes; the decoder
// (key_decoder.h) drives it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pc::vt {

// A key string from the terminal's own description (terminfo) and the PC key bytes it means.
struct KeyString {
    std::string sequence;
    std::string key_bytes;
};

// A mouse report: 1-based cell of the pointer, the xterm button code (wheel = 64 + 0/1/2/3).
struct MouseReport {
    int button = 0;
    int col = 0;
    int row = 0;
};

struct EscapeMatch {
    enum class Kind {
        incomplete,         // a prefix of a sequence: wait for more bytes
        key,                // `length` bytes are the key `key_bytes`
        mouse,              // `length` bytes are the report `mouse`
        cursor_shape,       // the answer to the cursor-shape query (DECRQSS): shape `number`
        device_attributes,  // the answer to the primary device attributes query (DA1)
        ignored,            // `length` bytes are a whole sequence with no meaning here
        invalid,            // drop `length` bytes, then decode the rest afresh
    };
    Kind kind = Kind::incomplete;
    std::size_t length = 0;
    std::string key_bytes;
    MouseReport mouse;
    int number = 0;  // the cursor shape, as DECSCUSR numbers it
};

// Longest sequence kept while waiting for its end; a longer one is dropped.
inline constexpr std::size_t MAX_SEQUENCE_LENGTH = 64;

// `bytes` starts with ESC. `extra` keys are matched first, exactly.
EscapeMatch match_escape(std::string_view bytes, const std::vector<KeyString>& extra);

}  // namespace pc::vt
