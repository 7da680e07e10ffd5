#include "screenpack/art_format.h"

#include <algorithm>
#include <cctype>

namespace screenpack {
namespace {

// SAUCE DataType and FileType values.
constexpr int CHARACTER = 1;
constexpr int BINARY_TEXT = 5;
constexpr int XBIN = 6;
constexpr int PCBOARD = 4;
constexpr int AVATAR = 5;
constexpr int TUNDRA = 8;

std::optional<ArtFormat> by_sauce(const Sauce& sauce) {
    if (sauce.data_type == BINARY_TEXT) {
        return ArtFormat::binary_text;
    }
    if (sauce.data_type == XBIN) {
        return ArtFormat::xbin;
    }
    if (sauce.data_type == CHARACTER) {
        switch (sauce.file_type) {
            case PCBOARD:
                return ArtFormat::pcboard;
            case AVATAR:
                return ArtFormat::avatar;
            case TUNDRA:
                return ArtFormat::tundra;
            default:
                break;
        }
    }
    // ASCII and ANSI, and the types no reader here takes: the name may say more (editors
    // write 1/1 into records of every kind).
    return std::nullopt;
}

std::optional<ArtFormat> by_extension(std::string_view file_name) {
    const std::size_t dot = file_name.rfind('.');
    if (dot == std::string_view::npos || file_name.find('/', dot) != std::string_view::npos) {
        return std::nullopt;
    }
    std::string extension(file_name.substr(dot + 1));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    struct Known {
        const char* extension;
        ArtFormat format;
    };
    static constexpr Known KNOWN[] = {
        {"pcb", ArtFormat::pcboard}, {"avt", ArtFormat::avatar},  {"bin", ArtFormat::binary_text},
        {"xb", ArtFormat::xbin},     {"adf", ArtFormat::artworx}, {"idf", ArtFormat::icedraw},
        {"tnd", ArtFormat::tundra},
    };
    for (const Known& known : KNOWN) {
        if (extension == known.extension) {
            return known.format;
        }
    }
    return std::nullopt;
}

// The formats whose files begin with a signature of their own: what a piece read from a pipe,
// or under a name without its extension, still says of itself.
std::optional<ArtFormat> by_signature(std::string_view art) {
    if (art.starts_with("XBIN\x1a")) {
        return ArtFormat::xbin;
    }
    if (art.starts_with("\x18TUNDRA24")) {
        return ArtFormat::tundra;
    }
    return std::nullopt;
}

}  // namespace

ArtFormat choose_format(const std::optional<Sauce>& sauce, std::string_view file_name,
                        std::string_view art) {
    if (sauce) {
        if (const std::optional<ArtFormat> format = by_sauce(*sauce)) {
            return *format;
        }
    }
    if (const std::optional<ArtFormat> format = by_extension(file_name)) {
        return *format;
    }
    return by_signature(art).value_or(ArtFormat::ansi);
}

const char* format_name(ArtFormat format) {
    switch (format) {
        case ArtFormat::ansi:
            return "ANSI";
        case ArtFormat::pcboard:
            return "PCBoard";
        case ArtFormat::avatar:
            return "Avatar";
        case ArtFormat::binary_text:
            return "BinaryText";
        case ArtFormat::xbin:
            return "XBin";
        case ArtFormat::artworx:
            return "ArtWorx ADF";
        case ArtFormat::icedraw:
            return "iCE Draw IDF";
        case ArtFormat::tundra:
            return "TundraDraw";
    }
    return "ANSI";
}

}  // namespace screenpack
