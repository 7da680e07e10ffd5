// The formats of the field's art, and which one a file is in: its SAUCE record's DataType and
// FileType where they name one, else its name's extension, else the XBin or TundraDraw
// signature it begins with, else ANSI.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "screenpack/sauce.h"

namespace screenpack {

enum class ArtFormat {
    ansi,         // .ans and plain text; SAUCE 1/0, 1/1, 1/2
    pcboard,      // .pcb: text with @X colour codes; SAUCE 1/4
    avatar,       // .avt: text with Avatar/0 codes; SAUCE 1/5
    binary_text,  // .bin: character and attribute bytes; SAUCE 5/(width / 2)
    xbin,         // .xb: XBin; SAUCE 6/0
    artworx,      // .adf: ArtWorx
    icedraw,      // .idf: iCE Draw
    tundra,       // .tnd: TundraDraw; SAUCE 1/8
};

// `file_name`'s extension is compared without regard to case; `art` is the file's bytes
// without its SAUCE record.
ArtFormat choose_format(const std::optional<Sauce>& sauce, std::string_view file_name,
                        std::string_view art = {});

// The format's name in messages: "XBin", "ArtWorx ADF", ...
const char* format_name(ArtFormat format);

}  // namespace screenpack
