#include "platform/vt/glyphs.h"

#include "platform/cp437.h"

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

}  // namespace

char ascii_stand_in(std::uint8_t code) {
    return ASCII_STAND_INS[code];
}

GlyphTable::GlyphTable(Charset charset) {
    for (int code = 0; code < 256; ++code) {
        Entry& entry = entries_[code];
        const auto c = static_cast<std::uint8_t>(code);
        if (charset == Charset::ascii) {
            entry.bytes[0] = ascii_stand_in(c);
            entry.length = 1;
        } else {
            entry.length = static_cast<std::uint8_t>(encode_utf8(cp437_to_unicode(c), entry.bytes));
        }
    }
}

}  // namespace pc::vt
