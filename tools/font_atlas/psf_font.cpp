#include "font_atlas/psf_font.h"

#include <cstddef>

#include "data/little_endian.h"

namespace font_atlas {
namespace {

constexpr std::uint8_t MAGIC0 = 0x36;
constexpr std::uint8_t MAGIC1 = 0x04;
constexpr std::uint8_t MODE_512 = 0x01;
constexpr std::uint8_t MODE_HAS_TABLE = 0x02;
constexpr std::size_t HEADER_BYTES = 4;
constexpr std::uint16_t ENTRY_END = 0xFFFF;
constexpr std::uint16_t SEQUENCE_START = 0xFFFE;

// Each glyph's entry: single characters, then optional combining sequences (skipped: a
// sequence is not one character), then ENTRY_END.
bool read_table(std::string_view table, int glyph_count, PsfFont& font) {
    std::size_t at = 0;
    for (int glyph = 0; glyph < glyph_count; ++glyph) {
        bool in_sequence = false;
        for (;;) {
            if (at + 2 > table.size()) {
                return false;
            }
            const std::uint16_t value =
                qordox::read_u16(reinterpret_cast<const std::uint8_t*>(table.data()) + at);
            at += 2;
            if (value == ENTRY_END) {
                break;
            }
            if (value == SEQUENCE_START) {
                in_sequence = true;
            } else if (!in_sequence) {
                font.glyph_of.emplace(value, glyph);  // the first glyph for a character wins
            }
        }
    }
    return true;
}

}  // namespace

std::span<const std::uint8_t> PsfFont::glyph(int number) const {
    const auto rows = static_cast<std::size_t>(height);
    return std::span<const std::uint8_t>(glyphs).subspan(static_cast<std::size_t>(number) * rows,
                                                         rows);
}

std::optional<PsfFont> parse_psf1(std::string_view bytes, std::string& error) {
    if (bytes.size() < HEADER_BYTES || static_cast<std::uint8_t>(bytes[0]) != MAGIC0 ||
        static_cast<std::uint8_t>(bytes[1]) != MAGIC1) {
        error = "not a PSF1 font";
        return std::nullopt;
    }
    const auto mode = static_cast<std::uint8_t>(bytes[2]);
    PsfFont font;
    font.height = static_cast<std::uint8_t>(bytes[3]);
    const int glyph_count = (mode & MODE_512) ? 512 : 256;
    const std::size_t glyph_bytes = static_cast<std::size_t>(glyph_count) * font.height;
    if (font.height == 0 || bytes.size() < HEADER_BYTES + glyph_bytes) {
        error = "the font's glyphs are cut short";
        return std::nullopt;
    }
    const auto* first = reinterpret_cast<const std::uint8_t*>(bytes.data()) + HEADER_BYTES;
    font.glyphs.assign(first, first + glyph_bytes);
    if (!(mode & MODE_HAS_TABLE) ||
        !read_table(bytes.substr(HEADER_BYTES + glyph_bytes), glyph_count, font)) {
        error = "the font has no complete Unicode table";
        return std::nullopt;
    }
    return font;
}

}  // namespace font_atlas
