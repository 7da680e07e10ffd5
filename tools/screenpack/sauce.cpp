#include "screenpack/sauce.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "data/little_endian.h"

namespace screenpack {
namespace {

constexpr std::string_view SAUCE_ID = "SAUCE00";
constexpr std::string_view COMMENT_ID = "COMNT";
constexpr std::size_t COMMENT_LINE_BYTES = 64;
constexpr std::uint16_t SCREEN_COLUMNS = 80;
constexpr char CHARACTER_ART = 1;
constexpr char ANSI_ART = 1;
constexpr char XBIN_ART = 6;
constexpr char ESCAPE = 27;

// Field offsets in the record.
constexpr std::size_t TITLE_AT = 7;
constexpr std::size_t AUTHOR_AT = 42;
constexpr std::size_t GROUP_AT = 62;
constexpr std::size_t DATE_AT = 82;
constexpr std::size_t DATA_TYPE_AT = 94;
constexpr std::size_t FILE_TYPE_AT = 95;
constexpr std::size_t WIDTH_AT = 96;
constexpr std::size_t HEIGHT_AT = 98;
constexpr std::size_t COMMENTS_AT = 104;
constexpr std::size_t FLAGS_AT = 105;
constexpr std::size_t FONT_AT = 106;

template <std::size_t N>
void read_field(const std::uint8_t* record, std::size_t at, std::array<char, N>& field) {
    std::memcpy(field.data(), record + at, N);
}

template <std::size_t N>
void write_field(std::string& record, std::size_t at, const std::array<char, N>& field) {
    record.replace(at, N, field.data(), N);
}

}  // namespace

int letter_spacing(const qordox::SauceFields& fields) {
    switch ((fields.flags >> 1) & 0x03) {
        case 1:
            return 8;
        case 2:
            return 9;
        default:
            return 0;
    }
}

std::string font_name(const qordox::SauceFields& fields) {
    std::string name(fields.font.data(), strnlen(fields.font.data(), fields.font.size()));
    while (!name.empty() && name.back() == ' ') {
        name.pop_back();
    }
    return name;
}

std::optional<unsigned> font_code_page(const qordox::SauceFields& fields) {
    static constexpr std::string_view IBM_FONTS[] = {"IBM VGA ", "IBM VGA50 ", "IBM VGA25G ",
                                                     "IBM EGA ", "IBM EGA43 "};
    const std::string name = font_name(fields);
    for (const std::string_view font : IBM_FONTS) {
        if (!name.starts_with(font)) {
            continue;
        }
        const std::string_view number = std::string_view(name).substr(font.size());
        if (number.size() != 3 || !std::all_of(number.begin(), number.end(),
                                               [](char c) { return c >= '0' && c <= '9'; })) {
            return std::nullopt;
        }
        return static_cast<unsigned>(std::stoul(std::string(number)));
    }
    return std::nullopt;
}

SplitArt split_sauce(std::string_view bytes, bool text) {
    SplitArt split{bytes, std::nullopt};
    if (bytes.size() >= SAUCE_RECORD_BYTES &&
        bytes.substr(bytes.size() - SAUCE_RECORD_BYTES, SAUCE_ID.size()) == SAUCE_ID) {
        const std::size_t at = bytes.size() - SAUCE_RECORD_BYTES;
        const auto* record = reinterpret_cast<const std::uint8_t*>(bytes.data() + at);
        Sauce sauce;
        read_field(record, TITLE_AT, sauce.fields.title);
        read_field(record, AUTHOR_AT, sauce.fields.author);
        read_field(record, GROUP_AT, sauce.fields.group);
        read_field(record, DATE_AT, sauce.fields.date);
        sauce.data_type = record[DATA_TYPE_AT];
        sauce.file_type = record[FILE_TYPE_AT];
        sauce.width = qordox::read_u16(record + WIDTH_AT);
        sauce.height = qordox::read_u16(record + HEIGHT_AT);
        sauce.fields.flags = record[FLAGS_AT];
        read_field(record, FONT_AT, sauce.fields.font);
        split.sauce = sauce;

        const std::size_t comments = record[COMMENTS_AT];
        const std::size_t block = COMMENT_ID.size() + comments * COMMENT_LINE_BYTES;
        std::size_t end = at;
        if (comments > 0 && at >= block &&
            bytes.substr(at - block, COMMENT_ID.size()) == COMMENT_ID) {
            end -= block;
        }
        // The binary formats end with the end-of-file byte before the record; in text some
        // editors write an ESC where it belongs, which ends the art too.
        if (end > 0 && bytes[end - 1] == (text ? ESCAPE : END_OF_FILE)) {
            --end;
        }
        split.art = bytes.substr(0, end);
    }
    if (text) {
        split.art = split.art.substr(0, split.art.find(END_OF_FILE));
    }
    return split;
}

std::string sauce_bytes(const qordox::SauceFields& fields, std::uint16_t height, bool xbin) {
    std::string record(SAUCE_RECORD_BYTES, '\0');
    record.replace(0, SAUCE_ID.size(), SAUCE_ID);
    write_field(record, TITLE_AT, fields.title);
    write_field(record, AUTHOR_AT, fields.author);
    write_field(record, GROUP_AT, fields.group);
    write_field(record, DATE_AT, fields.date);
    record[DATA_TYPE_AT] = xbin ? XBIN_ART : CHARACTER_ART;
    record[FILE_TYPE_AT] = xbin ? 0 : ANSI_ART;
    auto* bytes = reinterpret_cast<std::uint8_t*>(record.data());
    qordox::write_u16(bytes + WIDTH_AT, xbin ? 0 : SCREEN_COLUMNS);
    qordox::write_u16(bytes + HEIGHT_AT, xbin ? 0 : height);
    record[FLAGS_AT] = static_cast<char>(fields.flags);
    write_field(record, FONT_AT, fields.font);
    return record;
}

}  // namespace screenpack
