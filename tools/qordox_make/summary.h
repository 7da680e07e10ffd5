// The one line qordox-make prints on standard output when --check or --preview succeeds.
#pragma once

#include <string>
#include <vector>

#include "qordox_make/content.h"
#include "qordox_make/options.h"
#include "qordox_make/preview.h"

namespace qordox_make {

// What was checked, as far as the inputs tell it: the reader's title and the author of the
// menu art's SAUCE record, then each given input's size against its limit, e.g.
//   all sound: "Harbour notes" by Ann Other; --text doc.txt: 312 lines, 18044 of 300000
//   bytes; --menu menu.ans: packed in 1234 of 8192 bytes; --farewell: 24 of 80 columns
// `document_reading` says how the document was read: "--text doc.nfo: code page 437, 312
// lines, ..."; a code page other than 437 is told, with the art whose SAUCE font chose it
// (`code_page_from`) where one did: "code page 866 (menu.ans's SAUCE font)".
std::string check_summary(const Inputs& inputs, const Content& content,
                          const std::string& document_reading = "",
                          const std::string& code_page_from = "");

// The files written into `directory`, and whether the pictures were drawn or why not.
std::string preview_summary(const std::string& directory, const std::vector<SourceFile>& files,
                            const Pictures& pictures);

}  // namespace qordox_make
