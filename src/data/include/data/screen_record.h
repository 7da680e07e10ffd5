// What the content block keeps of a screen beside its packed cells: whether it needs bright
// backgrounds (attribute bit 7 as a background's intensity, not blink) and, so that an
// extracted piece of art carries it back out, its art's SAUCE record.
//
// Layout (SCREEN_RECORD_SIZE bytes):
//   0    1   flags: SCREEN_BRIGHT_BACKGROUNDS, SCREEN_HAS_SAUCE; no other bit is set
//   1    35  SAUCE title
//   36   20  SAUCE author
//   56   20  SAUCE group
//   76   8   SAUCE date (CCYYMMDD)
//   84   1   SAUCE flags byte (TFlags: iCE, letter spacing, aspect ratio)
//   85   22  SAUCE font name (TInfoS)
//   107  1   zero
// The SAUCE fields are the record's bytes exactly as the art held them (code page 437, padded
// as the art padded them); all zero when the art had no SAUCE record.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace qordox {

inline constexpr std::uint32_t SCREEN_RECORD_SIZE = 108;
inline constexpr std::uint8_t SCREEN_BRIGHT_BACKGROUNDS = 0x01;
inline constexpr std::uint8_t SCREEN_HAS_SAUCE = 0x02;
inline constexpr std::uint8_t SCREEN_KNOWN_FLAGS = SCREEN_BRIGHT_BACKGROUNDS | SCREEN_HAS_SAUCE;

struct SauceFields {
    std::array<char, 35> title{};
    std::array<char, 20> author{};
    std::array<char, 20> group{};
    std::array<char, 8> date{};
    std::uint8_t flags = 0;
    std::array<char, 22> font{};
    friend bool operator==(const SauceFields&, const SauceFields&) = default;
};

struct ScreenRecord {
    bool bright_backgrounds = false;  // attribute bit 7 is a bright background while shown
    bool has_sauce = false;           // the art had a SAUCE record; `sauce` holds its fields
    SauceFields sauce;
    friend bool operator==(const ScreenRecord&, const ScreenRecord&) = default;
};

// The record at `at` (SCREEN_RECORD_SIZE bytes); unknown flag bits are not read.
ScreenRecord read_screen_record(const std::uint8_t* at);
// Writes all SCREEN_RECORD_SIZE bytes at `at`.
void write_screen_record(const ScreenRecord& record, std::uint8_t* at);

// A SAUCE text field as a title: its bytes up to the first NUL, without trailing blanks.
std::string_view sauce_text(const char* field, std::size_t size);
template <std::size_t N>
std::string_view sauce_text(const std::array<char, N>& field) {
    return sauce_text(field.data(), N);
}

}  // namespace qordox
