// The content block: everything that makes a reader its own (the document image, the menu and
// exit screens with what their art's record said, the farewell line, the title) in one
// fixed-capacity area of the program, in a section of its own, so that qordox-make can write a
// new block into a copy of a built program.
//
// Layout (all multi-byte fields little-endian, offsets from the first byte of the block):
//
//   0   8   magic "QDXBLOCK" (stored byte-reversed in code, see CONTENT_MAGIC_REVERSED, so
//           that the only copy of the magic in a program's file is the block itself)
//   8   4   format version: CONTENT_FORMAT_VERSION, or an older one that is still read:
//           CONTENT_FORMAT_VERSION_3 (the first eleven entries), CONTENT_FORMAT_VERSION_2 (the
//           first seven), CONTENT_FORMAT_VERSION_1 (the first four)
//   12  4   used length: header and entries, from byte 0 to the end of the last entry
//   16  4   CRC-32 (zlib's crc32, the ISO-HDLC polynomial) of bytes 20 .. used length
//   20  4   entry count (content_entry_count of the version)
//   24  8n  entry table: per entry a 32-bit offset from the block's start and a 32-bit length
//   ..      entries, each starting at a multiple of 4; zeros up to the capacity
//
// The entries, in table order:
//   0  document image   the DocumentImage format, unchanged (document_image.h)
//   1  menu screen      a PackedScreen (packed_screen.h)
//   2  exit screen      a PackedScreen
//   3  farewell line    markup for Window::put_markup; its length excludes the NUL that
//                       follows it inside the entry area
// and from version 2 on:
//   4  menu record      a ScreenRecord of SCREEN_RECORD_SIZE bytes (screen_record.h): whether
//   5  exit record      the screen needs bright backgrounds, and its art's SAUCE fields
//   6  title            the reader's title, code page 437, at most TITLE_CAPACITY bytes; like
//                       the farewell, a NUL follows it. Empty when the reader has none.
// and from version 3 on:
//   7  menu palette     empty, or the screen's own 16 colours (SCREEN_PALETTE_SIZE bytes: red,
//   8  exit palette     green, blue, 8 bits each, in PC colour order) to show it in
//   9  menu font        empty, or the screen's own 8x16 font (SCREEN_FONT_SIZE bytes: 256
//   10 exit font        glyphs of 16 rows, one byte a row, bit 7 the leftmost pixel), which
//                       the hosts that can draw glyphs of their own show it in
// and from version 4 on:
//   11 code page        the DOS code page that every text and screen of the block is in, with
//                       its table, which the program shows and reads it by (the PC holds 437
//                       alone, platform/code_page.h); CODE_PAGE_SIZE bytes:
//                         0    2    its number
//                         2    256  the character of each code from 128 to 255, 16 bits each:
//                                   0 for none, else U+00A0 to U+FFFD but the surrogates
//                         258  128  its case pairs, {letter, capital} codes from 128, then
//                                   {0, 0} to the end
// A version-1 block reads as if both records were zero (blink, no SAUCE) and the title empty;
// a block before version 3 as if both palettes and both fonts were empty (the VGA's colours, the
// code page's glyphs), and a block before version 4 as one in code page 437.
#pragma once

#include <cstdint>

namespace qordox {

inline constexpr std::uint32_t CONTENT_FORMAT_VERSION = 4;
inline constexpr std::uint32_t CONTENT_FORMAT_VERSION_3 = 3;
inline constexpr std::uint32_t CONTENT_FORMAT_VERSION_2 = 2;
inline constexpr std::uint32_t CONTENT_FORMAT_VERSION_1 = 1;

// Whether a block of `version` is read.
constexpr bool content_version_known(std::uint32_t version) {
    return version >= CONTENT_FORMAT_VERSION_1 && version <= CONTENT_FORMAT_VERSION;
}
inline constexpr std::uint32_t CONTENT_MAGIC_LENGTH = 8;
// "QDXBLOCK" reversed; compare a block's first 8 bytes against this read backwards.
inline constexpr char CONTENT_MAGIC_REVERSED[] = "KCOLBXDQ";

// Byte `i` (0 to 7) of the magic as it stands in a block.
constexpr std::uint8_t content_magic_byte(std::uint32_t i) {
    return static_cast<std::uint8_t>(CONTENT_MAGIC_REVERSED[CONTENT_MAGIC_LENGTH - 1 - i]);
}

// A program's file holds, besides its block (which may be older), the newest version the
// program reads: these 8 bytes and the version as one byte, stored forwards only in the
// program (content_block.cpp), so that qordox-make finds which blocks a template can take.
inline constexpr char CONTENT_READS_MARKER_REVERSED[] = "SDAERXDQ";
inline constexpr std::uint32_t CONTENT_READS_MARKER_LENGTH = 8;

inline constexpr std::uint32_t CONTENT_VERSION_AT = 8;
inline constexpr std::uint32_t CONTENT_USED_LENGTH_AT = 12;
inline constexpr std::uint32_t CONTENT_CRC_AT = 16;
inline constexpr std::uint32_t CONTENT_CRC_FROM = 20;
inline constexpr std::uint32_t CONTENT_ENTRY_COUNT_AT = 20;
inline constexpr std::uint32_t CONTENT_ENTRY_TABLE_AT = 24;

enum class ContentEntry : std::uint32_t {
    document = 0,
    menu_screen = 1,
    exit_screen = 2,
    farewell = 3,
    menu_record = 4,
    exit_record = 5,
    title = 6,
    menu_palette = 7,
    exit_palette = 8,
    menu_font = 9,
    exit_font = 10,
    code_page = 11,
};
inline constexpr std::uint32_t CONTENT_ENTRY_COUNT = 12;
inline constexpr std::uint32_t CONTENT_ENTRY_COUNT_3 = 11;
inline constexpr std::uint32_t CONTENT_ENTRY_COUNT_2 = 7;
inline constexpr std::uint32_t CONTENT_ENTRY_COUNT_1 = 4;

// The entries a block of `version` holds (a known version, content_version_known).
constexpr std::uint32_t content_entry_count(std::uint32_t version) {
    return version == CONTENT_FORMAT_VERSION_1   ? CONTENT_ENTRY_COUNT_1
           : version == CONTENT_FORMAT_VERSION_2 ? CONTENT_ENTRY_COUNT_2
           : version == CONTENT_FORMAT_VERSION_3 ? CONTENT_ENTRY_COUNT_3
                                                 : CONTENT_ENTRY_COUNT;
}

// An entry's row in the table: its offset, then its length.
inline constexpr std::uint32_t CONTENT_ENTRY_ROW_SIZE = 8;

// The header and entry table of a block of `version`.
constexpr std::uint32_t content_header_size(std::uint32_t version) {
    return CONTENT_ENTRY_TABLE_AT + CONTENT_ENTRY_ROW_SIZE * content_entry_count(version);
}
inline constexpr std::uint32_t CONTENT_HEADER_SIZE = content_header_size(CONTENT_FORMAT_VERSION);
// No block of a known version is shorter than this.
inline constexpr std::uint32_t CONTENT_SHORTEST_HEADER =
    content_header_size(CONTENT_FORMAT_VERSION_1);
inline constexpr std::uint32_t CONTENT_ENTRY_ALIGN = 4;

// Where the table row of entry `index` starts, from the block's first byte.
constexpr std::uint32_t content_entry_row_at(std::uint32_t index) {
    return CONTENT_ENTRY_TABLE_AT + CONTENT_ENTRY_ROW_SIZE * index;
}
constexpr std::uint32_t content_entry_row_at(ContentEntry entry) {
    return content_entry_row_at(static_cast<std::uint32_t>(entry));
}

// Limits of the entries besides the document's own (DOCUMENT_CAPACITY).
// A packed 80x25 screen needs at most 4 bytes a cell (foreground, background, blink, character)
// and 25 line codes: 8,025 bytes.
inline constexpr std::uint32_t PACKED_SCREEN_CAPACITY = 8192;
inline constexpr std::uint32_t FAREWELL_CAPACITY = 1024;
inline constexpr std::uint32_t TITLE_CAPACITY = 128;
// 16 colours of three 8-bit channels: what every host draws with. A VGA DAC's 6-bit values,
// widened as the card widens them, narrow back exactly.
inline constexpr std::uint32_t SCREEN_PALETTE_SIZE = 48;
// 256 glyphs of 8x16 pixels, one byte a row: the VGA's text font.
inline constexpr std::uint32_t SCREEN_FONT_GLYPHS = 256;
inline constexpr std::uint32_t SCREEN_FONT_ROWS = 16;
inline constexpr std::uint32_t SCREEN_FONT_SIZE = SCREEN_FONT_GLYPHS * SCREEN_FONT_ROWS;
// A code page: its number, the characters of its upper half, its case pairs.
inline constexpr std::uint32_t CODE_PAGE_GLYPHS_AT = 2;
inline constexpr std::uint32_t CODE_PAGE_PAIRS_AT = CODE_PAGE_GLYPHS_AT + 128 * 2;
inline constexpr std::uint32_t CODE_PAGE_PAIRS = 64;
inline constexpr std::uint32_t CODE_PAGE_SIZE = CODE_PAGE_PAIRS_AT + CODE_PAGE_PAIRS * 2;

// The block's fixed capacity: a header, the largest image, two largest screens, the farewell
// and its NUL, two screen records, the longest title and its NUL, two palettes, two fonts, the
// code page, with room for the alignment of each entry (120 + 300,000 + 2 x 8,192 + 1,025 +
// 2 x 108 + 129 + 2 x 48 + 2 x 4,096 + 386 + 44 = 326,588 bytes, rounded up): the largest of
// everything fits.
// Unchanged from version 1, so that a new block fits an older reader.
inline constexpr std::uint32_t CONTENT_CAPACITY = 320 * 1024;

// The ELF section holding the block; qordox-make finds it by this name, which stripping keeps.
#define QORDOX_CONTENT_SECTION ".qordox_content"

}  // namespace qordox
