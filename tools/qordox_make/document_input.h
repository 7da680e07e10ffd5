// The document of a reader, read as its author has it: UTF-8 or the reader's code page (decided
// from the bytes unless --encoding says), with an end-of-file byte and a SAUCE record taken off,
// other scripts transliterated, and Markdown laid out for 80 columns.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/code_page.h"
#include "qordox_make/options.h"

namespace qordox_make {

struct DocumentRead {
    std::vector<std::uint8_t> image;  // empty when errors
    std::size_t line_count = 0;
    std::vector<std::string> errors;    // "FILE:LINE:COL: what is wrong"
    std::vector<std::string> warnings;  // "FILE[:LINE:COL]: warning: ..."
    std::string sauce_title;            // the reader's code page, as the record pads it; or empty
    std::string title;                  // the SAUCE title, else the first Markdown heading
    std::string reading;                // how it was read: "code page 437", "UTF-8, Markdown"
};

// `bytes` are the file's; `name` stands for it in messages. Markdown is known by the name of
// `inputs.text`.
DocumentRead read_document(std::string_view bytes, const std::string& name, const Inputs& inputs,
                           const pc::CodePage& page);

// Whether a document of that name is laid out from Markdown when neither --markdown nor
// --no-markdown is given: a name ending in .md or .markdown, in any case.
bool is_markdown_name(std::string_view path);

}  // namespace qordox_make
