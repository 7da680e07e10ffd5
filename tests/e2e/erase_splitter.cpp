/*
 * Cuts terminal output into runs of plain bytes and single controls, each control flagged by
 * whether it may erase or scroll. split() scans the bytes kept from earlier calls plus the new
 * ones, and escape_sequence() measures each sequence it meets. Pieces are views into pending_, so
 * a callback must use them before it returns and must not call split() on the same object.
 */
#include "e2e/erase_splitter.h"

#include <cstring>

namespace test::e2e {
namespace {

constexpr char ESC = '\x1b';
constexpr std::size_t INCOMPLETE = 0;

struct Control {
    std::size_t length = INCOMPLETE;
    bool erases = false;
};

// The escape sequence at the front of `bytes` (which starts with ESC).
Control escape_sequence(std::string_view bytes) {
    if (bytes.size() < 2) {
        return {};
    }
    if (bytes[1] == '[') {
        std::size_t i = 2;
        // Skips parameter and intermediate bytes up to the final byte: ESC [ 2 J stops at J,
        // giving length 4 and erases true.
        while (i < bytes.size() && bytes[i] >= 0x20 && bytes[i] <= 0x3F) {
            ++i;
        }
        if (i == bytes.size()) {
            return {};
        }
        const bool erases = std::strchr("@JKLMPSTX", bytes[i]) != nullptr && bytes[2] != '?';
        return Control{i + 1, erases};
    }
    if (bytes[1] == ']') {  // OSC, to BEL or ST
        for (std::size_t i = 2; i < bytes.size(); ++i) {
            if (bytes[i] == '\a') {
                return Control{i + 1, false};
            }
            if (bytes[i] == ESC && i + 1 < bytes.size() && bytes[i + 1] == '\\') {
                return Control{i + 2, false};
            }
        }
        return {};
    }
    if (std::strchr("()*+#", bytes[1]) != nullptr) {  // a character set: one more byte
        return bytes.size() < 3 ? Control{} : Control{3, false};
    }
    return Control{2, std::strchr("DEM", bytes[1]) != nullptr};
}

}  // namespace

void EraseSplitter::split(std::string_view bytes, const Piece& piece) {
    pending_.append(bytes);
    const std::string_view all(pending_);
    std::size_t plain_from = 0;
    std::size_t i = 0;
    // Plain bytes waiting before the control go out first, which keeps the order.
    const auto hand_on = [&](std::size_t control_length, bool erases) {
        if (i > plain_from) {
            piece(all.substr(plain_from, i - plain_from), false);
        }
        piece(all.substr(i, control_length), erases);
        i += control_length;
        plain_from = i;
    };
    while (i < all.size()) {
        const char c = all[i];
        if (c == ESC) {
            const Control control = escape_sequence(all.substr(i));
            if (control.length == INCOMPLETE) {
                break;
            }
            hand_on(control.length, control.erases);
        } else if (c == '\n' || c == '\v' || c == '\f') {
            hand_on(1, true);
        } else {
            ++i;
        }
    }
    if (i > plain_from) {
        piece(all.substr(plain_from, i - plain_from), false);
    }
    // Drops only what was handed on: "ab" followed by ESC [ 2 gives the piece "ab" and keeps three
    // bytes.
    pending_.erase(0, i);
}

}  // namespace test::e2e
