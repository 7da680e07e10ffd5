#include "data/screen_record.h"

#include <cstring>

namespace qordox {
namespace {

constexpr std::size_t TITLE_AT = 1;
constexpr std::size_t AUTHOR_AT = 36;
constexpr std::size_t GROUP_AT = 56;
constexpr std::size_t DATE_AT = 76;
constexpr std::size_t SAUCE_FLAGS_AT = 84;
constexpr std::size_t FONT_AT = 85;

template <std::size_t N>
void read_field(const std::uint8_t* at, std::array<char, N>& field) {
    std::memcpy(field.data(), at, N);
}

template <std::size_t N>
void write_field(const std::array<char, N>& field, std::uint8_t* at) {
    std::memcpy(at, field.data(), N);
}

}  // namespace

ScreenRecord read_screen_record(const std::uint8_t* at) {
    ScreenRecord record;
    record.bright_backgrounds = (at[0] & SCREEN_BRIGHT_BACKGROUNDS) != 0;
    record.has_sauce = (at[0] & SCREEN_HAS_SAUCE) != 0;
    read_field(at + TITLE_AT, record.sauce.title);
    read_field(at + AUTHOR_AT, record.sauce.author);
    read_field(at + GROUP_AT, record.sauce.group);
    read_field(at + DATE_AT, record.sauce.date);
    record.sauce.flags = at[SAUCE_FLAGS_AT];
    read_field(at + FONT_AT, record.sauce.font);
    return record;
}

void write_screen_record(const ScreenRecord& record, std::uint8_t* at) {
    std::memset(at, 0, SCREEN_RECORD_SIZE);
    at[0] = static_cast<std::uint8_t>((record.bright_backgrounds ? SCREEN_BRIGHT_BACKGROUNDS : 0) |
                                      (record.has_sauce ? SCREEN_HAS_SAUCE : 0));
    write_field(record.sauce.title, at + TITLE_AT);
    write_field(record.sauce.author, at + AUTHOR_AT);
    write_field(record.sauce.group, at + GROUP_AT);
    write_field(record.sauce.date, at + DATE_AT);
    at[SAUCE_FLAGS_AT] = record.sauce.flags;
    write_field(record.sauce.font, at + FONT_AT);
}

std::string_view sauce_text(const char* field, std::size_t size) {
    std::size_t length = 0;
    while (length < size && field[length] != '\0') {
        ++length;
    }
    while (length > 0 && field[length - 1] == ' ') {
        --length;
    }
    return {field, length};
}

}  // namespace qordox
