#include "platform/vt/glyphs.h"

#include <string_view>

#include "platform/code_page.h"

namespace pc::vt {
namespace {

// Stand-ins by code: letters without their accents, frames of + - | =, shades and blocks as
// . : #, and a look-alike for each picture among 1-31.
constexpr char ASCII_STAND_INS[257] =
    " oov+++*#o#mfdd*><|!PS_|^v><L-^v"
    " !\"#$%&'()*+,-./0123456789:;<=>?"
    "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_"
    "`abcdefghijklmnopqrstuvwxyz{|}~^"
    "CueaaaaceeeiiiAAEaAooouuyOUcLYPf"
    "aiounNao?--24!<>.:#|++++++|+++++"
    "++++-++++++++=+++++++++++++#####"
    "aBGpSsutFOOd8fen=+><()/~o..vn2# ";

// Stand-ins of the characters that other pages hold and 437 lacks, by Unicode block: one
// character each from the block's first.
struct StandInRange {
    char32_t first;
    std::string_view stand_ins;
};

constexpr StandInRange STAND_IN_RANGES[] = {
    // U+00A0..U+017F: Latin-1's signs and letters, and Latin Extended-A.
    {0x00A0,
     " !cLoY|S\"ca<--r-o+23'uP.,1o>424?"
     "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYPs"
     "aaaaaaaceeeeiiiidnooooo/ouuuuypy"
     "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGg"
     "GgGgHhHhIiIiIiIiIiJjJjKkkLlLlLlL"
     "lLlNnNnNnnNnOoOoOoOoRrRrRrSsSsSs"
     "SsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs"},
    // U+0384..U+03CE: Greek, the tonos and the letters.
    {0x0384,
     "''A'EHI?O?YOiABGDEZHOIKLMNXOPR?S"
     "TYFXPOIYaehiyabgdezhoiklmnxoprss"
     "tyfxpoiyoyo"},
    // U+0400..U+045F: Cyrillic.
    {0x0400,
     "EEDGEZIIJLNCKIUDABVGDEZZIJKLMNOP"
     "RSTUFHCCSS\"Y'EUAabvgdezzijklmnop"
     "rstufhccss\"y'euaeedgeziijlnckiud"},
};

char stand_in_of_character(char32_t ch) {
    const int code_in_437 = code_page_437().code_of(ch);
    if (code_in_437 >= 0) {
        return ASCII_STAND_INS[code_in_437];
    }
    for (const StandInRange& range : STAND_IN_RANGES) {
        if (ch >= range.first && ch - range.first < range.stand_ins.size()) {
            return range.stand_ins[ch - range.first];
        }
    }
    return '?';
}

}  // namespace

char ascii_stand_in(std::uint8_t code) {
    return ASCII_STAND_INS[code];
}

char ascii_stand_in(const CodePage& page, std::uint8_t code) {
    // Codes 0-127 are the same on every page.
    if (page.number == 437 || code < 128) {
        return ASCII_STAND_INS[code];
    }
    return stand_in_of_character(page.glyph(code));
}

GlyphTable::GlyphTable(Charset charset, const CodePage& page) : page_(&page), charset_(charset) {
    for (int code = 0; code < 256; ++code) {
        Entry& entry = entries_[code];
        const auto c = static_cast<std::uint8_t>(code);
        if (charset == Charset::ascii) {
            entry.bytes[0] = ascii_stand_in(page, c);
            entry.length = 1;
        } else {
            entry.length = static_cast<std::uint8_t>(encode_utf8(page.glyph(c), entry.bytes));
        }
    }
}

}  // namespace pc::vt
