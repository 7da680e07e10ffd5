// Reads a reader's sources (the document, the two pieces of art, the farewell) into content
// block entries, with every limit of the program checked.
#pragma once

#include <string>
#include <vector>

#include "platform/code_page.h"
#include "qordox_make/content.h"
#include "qordox_make/options.h"

namespace qordox_make {

struct InputReport {
    std::vector<std::string> errors;    // "FILE:LINE:COL: what is wrong", or "FILE: ..." for I/O
    std::vector<std::string> warnings;  // "FILE: warning: ..."
    // The document's own title, code page 437: its SAUCE title or first Markdown heading, where
    // it has one; the neutral screens take it (neutral_screens.h).
    std::string document_title;
    std::string document_reading;  // how the document was read ("code page 437")
    std::string code_page_from;    // the art whose SAUCE font chose the reader's page, or empty
    bool ok() const { return errors.empty(); }
};

// Replaces each entry of `content` whose input is given; leaves the others alone. The title is
// --title's, else, when a menu is given, its art's SAUCE title (empty without one), else the
// document's own title (SAUCE or first Markdown heading), else the template's. Reads every input,
// so that one run reports the errors of all of them. The reader's code page (content.code_page)
// is --code-page's, else the one the art's SAUCE font names, else the template's (see
// art_code_page.h); every input is read into it.
InputReport read_inputs(const Inputs& inputs, Content& content);

}  // namespace qordox_make
