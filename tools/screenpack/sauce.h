// SAUCE, the 128-byte record that art editors and archives put after a piece of art (behind an
// end-of-file byte 26, sometimes with a block of comment lines before it): the art's title,
// author and group, its size, and how it is meant to be shown.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/screen_record.h"

namespace screenpack {

inline constexpr std::size_t SAUCE_RECORD_BYTES = 128;
// The end-of-file byte that ends the art, before the record.
inline constexpr char END_OF_FILE = 26;

// The record: the fields a reader keeps (title, author, group, date, flags, font, as the art
// held them: code page 437 text, padded as it was padded), and the art's size and type.
struct Sauce {
    qordox::SauceFields fields;
    std::uint8_t data_type = 1;  // 1: character art
    std::uint8_t file_type = 1;  // 1: ANSI
    std::uint16_t width = 0;     // columns (TInfo1); 0 when not given
    std::uint16_t height = 0;    // rows (TInfo2)
};

// TFlags bit 0: attribute bit 7 is a bright background, not blink.
inline bool non_blink(const qordox::SauceFields& fields) {
    return (fields.flags & 0x01) != 0;
}
// TFlags bits 1-2: 8 or 9 pixels a cell, or 0 when the record does not say.
int letter_spacing(const qordox::SauceFields& fields);

// The SAUCE font name (TInfoS) as text: up to its first NUL, without trailing blanks.
std::string font_name(const qordox::SauceFields& fields);

// The DOS code page a SAUCE font names: one of the IBM fonts ("IBM VGA", "IBM VGA50",
// "IBM VGA25G", "IBM EGA", "IBM EGA43") followed by a page's number, as "IBM VGA 866" or
// "IBM EGA43 437". None for a font that names no page: none given, an IBM font without a
// number (the name editors write for every piece, whatever its page), an Amiga or other
// computer's font, or anything else.
std::optional<unsigned> font_code_page(const qordox::SauceFields& fields);

struct SplitArt {
    std::string_view art;  // up to the end-of-file byte or the record, whichever comes first
    std::optional<Sauce> sauce;
};

// Splits a file into its art and its SAUCE record, with or without the end-of-file byte (or
// an ESC in its place) and a comment block. Text art ends at its first end-of-file byte; in
// the binary formats that byte is a character or an attribute like any other, and only the
// one before the record is taken off.
SplitArt split_sauce(std::string_view bytes, bool text = true);

// The record's 128 bytes for character ANSI art of 80 columns and `height` rows, without
// comment lines; or, `xbin` set, for an XBin (DataType 6, whose header gives the size).
std::string sauce_bytes(const qordox::SauceFields& fields, std::uint16_t height, bool xbin = false);

}  // namespace screenpack
