// The bytes that show each character of a code page on the terminal: its glyph in UTF-8 (through
// the page's table, platform/code_page.h), or an ASCII stand-in on a terminal whose locale is
// not UTF-8. Never a control byte: 0 shows as a blank, 1-31 and 127 as their pictures.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/code_page.h"

namespace pc::vt {

enum class Charset : std::uint8_t { utf8, ascii };

// The ASCII stand-in of a code page 437 code (printable, 32..126).
char ascii_stand_in(std::uint8_t code);
// The ASCII stand-in of a code of `page`: 437's stand-in of the same character where 437 has
// it (so lines and blocks look alike on every page), else the letter without its accents, a
// Greek or Cyrillic letter's Latin look-alike, or '?'.
char ascii_stand_in(const CodePage& page, std::uint8_t code);

// One page's bytes for all 256 codes, built once: the frame writer looks each cell up here.
class GlyphTable {
  public:
    explicit GlyphTable(Charset charset, const CodePage& page = code_page_437());
    std::string_view glyph(std::uint8_t code) const {
        return std::string_view(entries_[code].bytes, entries_[code].length);
    }
    const CodePage& page() const { return *page_; }
    Charset charset() const { return charset_; }

  private:
    struct Entry {
        char bytes[4];
        std::uint8_t length;
    };
    std::array<Entry, 256> entries_{};
    const CodePage* page_;
    Charset charset_;
};

}  // namespace pc::vt
