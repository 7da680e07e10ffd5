#include "input/typed_text.h"

namespace qordox {

TypedText typed_text = TypedText::ascii;

bool is_typed_char(std::uint8_t code) {
    if (code >= 32 && code <= 126) {
        return true;
    }
    return typed_text == TypedText::code_page && code >= 128 && code <= 254;
}

}  // namespace qordox
