// The bytes that show each code page 437 character on the terminal: its glyph in UTF-8 (through
// the PC's one table, platform/cp437.h), or an ASCII stand-in on a terminal whose locale is not
// UTF-8. Never a control byte: 0 shows as a blank, 1-31 and 127 as their pictures.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace pc::vt {

enum class Charset : std::uint8_t { utf8, ascii };

// The ASCII stand-in of a code (printable, 32..126).
char ascii_stand_in(std::uint8_t code);

class GlyphTable {
  public:
    explicit GlyphTable(Charset charset);
    std::string_view glyph(std::uint8_t code) const {
        return std::string_view(entries_[code].bytes, entries_[code].length);
    }

  private:
    struct Entry {
        char bytes[4];
        std::uint8_t length;
    };
    std::array<Entry, 256> entries_{};
};

}  // namespace pc::vt
