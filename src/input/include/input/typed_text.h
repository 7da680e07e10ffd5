// The characters the line editor takes as typed text. The editor's own set is printable ASCII,
// codes 32..126. A reader whose document holds text beyond ASCII (document_image.h) widens it
// by the codes 128..254 of its code page (platform/code_page.h), so that its search field
// takes the document's own letters.
#pragma once

#include <cstdint>

namespace qordox {

enum class TypedText : std::uint8_t {
    ascii,      // 32..126
    code_page,  // 32..126 and 128..254
};

// The editor's setting, like the toolkit's input colours: ascii at program start; the search
// dialog sets it from the document before it edits.
extern TypedText typed_text;

// Whether the editor takes `code` as a typed character under typed_text.
bool is_typed_char(std::uint8_t code);

}  // namespace qordox
