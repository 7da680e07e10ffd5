// What a reader would show, found by running the program's own code on the scripted host
// with the reader's block: the menu with its first item highlighted, the first page of the
// viewer, the exit screen and the farewell line, each a full 80x25 screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "qordox_make/extract.h"

namespace qordox_make {

struct PreviewResult {
    // menu.ans, viewer.ans, exit.ans, farewell.ans; a screen in its own font, or in a palette of
    // its own in code page 437, as NAME.xb
    std::vector<SourceFile> files;
    // Of each file: its screen had bright backgrounds on (attribute bit 7 not blink).
    std::vector<bool> bright_backgrounds;
    // The reader's code page: the .ans files are in its bytes (or UTF-8, see art_file.h).
    const pc::CodePage* code_page = &pc::code_page_437();
    std::string error;
    bool ok() const { return error.empty(); }
};

// `block` is a checked block. Runs the program once in this process.
PreviewResult preview_screens(const std::vector<std::uint8_t>& block);

struct Pictures {
    bool ansilove_found = true;
    std::vector<std::string> made;  // the pictures' paths
};

// Writes NAME.png beside each NAME.ans of the preview through ansilove, when it is installed,
// with its iCE colours (-i) where the screen had bright backgrounds, in the font of the
// reader's code page.
Pictures render_pictures(const std::string& directory, const PreviewResult& preview);

// ansilove's font (-f) of a code page: "cp866" for 866; none for 437, its default.
std::string ansilove_font(const pc::CodePage& page);

}  // namespace qordox_make
