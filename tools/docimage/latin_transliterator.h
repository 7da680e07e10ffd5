// Letters of other scripts written in Latin letters, by ICU's "Any-Latin; Latin-ASCII"
// transliterator: "Алексей" -> "Aleksej", "דוד" -> "dwd". Only qordox-make links it; the
// reader never does.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "docimage/character_mapping.h"

namespace docimage {

// A docimage::Transliterate that makes ICU's transliterator at its first use (which takes a
// few milliseconds), so that a text without other scripts does not pay for it. Returns the
// run unchanged when ICU cannot make the transliterator.
Transliterate latin_transliterator();

}  // namespace docimage
