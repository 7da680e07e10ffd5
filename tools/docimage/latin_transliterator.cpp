#include "docimage/latin_transliterator.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>

namespace docimage {
namespace {

class LatinTransliterator {
  public:
    std::string operator()(std::string_view utf8) {
        if (!made_) {
            made_ = true;
            UErrorCode status = U_ZERO_ERROR;
            transliterator_.reset(icu::Transliterator::createInstance("Any-Latin; Latin-ASCII",
                                                                      UTRANS_FORWARD, status));
            if (U_FAILURE(status)) {
                transliterator_.reset();
            }
        }
        if (!transliterator_) {
            return std::string(utf8);
        }
        icu::UnicodeString text = icu::UnicodeString::fromUTF8(
            icu::StringPiece(utf8.data(), static_cast<std::int32_t>(utf8.size())));
        transliterator_->transliterate(text);
        std::string out;
        text.toUTF8String(out);
        return out;
    }

  private:
    bool made_ = false;
    std::unique_ptr<icu::Transliterator> transliterator_;
};

}  // namespace

Transliterate latin_transliterator() {
    auto shared = std::make_shared<LatinTransliterator>();
    return [shared](std::string_view utf8) { return (*shared)(utf8); };
}

}  // namespace docimage
