// Running qordox-make as a person would, in a scratch directory, and the files it works on.
#pragma once

#include <string>

#include "tool_run.h"

namespace test::make {

// A small document, menu art with its two labels where the menu highlights them, exit art.
inline const std::string TEXT = "Our own manual\nSecond line\n\tindented\n";
inline const std::string MENU_ART =
    "\x1b[0;1;37m\x1b[12;30HOUR MANUAL\x1b[17;32HRead it"
    "\x1b[18;32HSave it\r\n";
inline const std::string EXIT_ART = "\x1b[1;33mSee you\r\n";
// TEXT, three lines, leaves most of the viewer's page to the menu's art, and is told so.
inline const std::string SHORT_TEXT_WARNING =
    "doc.txt: warning: the document has 3 lines, fewer than the viewer's 22 rows: below its last "
    "line the menu's art stays in view (add empty lines to fill the page)\n";
// A document that fills the viewer's page, for runs that should warn of nothing.
inline const std::string PAGE_TEXT = [] {
    std::string text;
    for (int line = 1; line <= 22; ++line) {
        text += "line " + std::to_string(line) + "\n";
    }
    return text;
}();

// `arguments` run in `dir`, file names relative to it; the output is stderr and stdout.
tools::ToolRun qordox_make(const tools::ScratchDir& dir, const std::string& arguments);

// The scratch directory with doc.txt, menu.ans and exit.ans written, and a copy of the
// built qordox as `qordox`.
void write_sources(const tools::ScratchDir& dir);

// The built qordox's bytes.
std::string built_qordox();

// Where the content block's section starts in a program's bytes (npos when it has none).
std::size_t block_offset(const std::string& program);

}  // namespace test::make
