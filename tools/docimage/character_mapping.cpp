#include "docimage/character_mapping.h"

#include "platform/cp437.h"
#include "source_errors.h"
#include "stand_ins.h"
#include "utf8.h"

namespace docimage {
namespace {

const tool_source::ProblemKind REPLACED{
    "a character outside code page 437, replaced by a plain stand-in",
    "characters outside code page 437 replaced by plain stand-ins"};
const tool_source::ProblemKind TRANSLITERATED{
    "a character of another script, written in Latin letters",
    "characters of other scripts written in Latin letters"};
const tool_source::ProblemKind NO_LATIN{"a character with no Latin form, shown as '?'",
                                        "characters with no Latin form, shown as '?'"};

// Whether the character needs replacing: neither held as it is nor a control character,
// which stays for the builder to refuse.
bool needs_replacing(char32_t ch) {
    return ch >= 0x20 && ch != 0x7F && !holds_as_is(ch);
}

class Mapper {
  public:
    Mapper(const std::string& file_name, const Transliterate& transliterate)
        : notes_(file_name), transliterate_(transliterate) {}

    MappedText map(std::string_view text) {
        out_.reserve(text.size());
        std::size_t line = 1;
        std::size_t column = 0;
        for (std::size_t pos = 0; pos < text.size();) {
            char32_t ch = 0;
            const std::size_t start = pos;
            if (!tool_utf8::decode(text, pos, ch)) {
                out_.push_back(text[pos++]);
                ++column;
                continue;
            }
            ++column;
            if (ch == '\n') {
                ++line;
                column = 0;
            }
            const std::string_view stand_in =
                needs_replacing(ch) ? tool_source::stand_in(ch) : std::string_view();
            if (!stand_in.empty()) {
                out_ += stand_in;
                notes_.add(REPLACED, line, column);
            } else if (needs_replacing(ch) && transliterate_) {
                const std::size_t length = replace_run(text, start, pos, line, column);
                column += length - 1;
            } else {
                // Held as it is, or refused by the builder.
                out_.append(text.substr(start, pos - start));
            }
        }
        return {std::move(out_), notes_.lines("warning: ")};
    }

  private:
    // The run of characters to transliterate that starts at `start` (its first character
    // ends at `pos`), written in Latin letters; `pos` moves past it. Returns its length in
    // characters.
    std::size_t replace_run(std::string_view text, std::size_t start, std::size_t& pos,
                            std::size_t line, std::size_t column) {
        std::size_t length = 1;
        for (std::size_t next = pos; next < text.size();) {
            char32_t ch = 0;
            if (!tool_utf8::decode(text, next, ch) || !needs_replacing(ch) ||
                !tool_source::stand_in(ch).empty()) {
                break;
            }
            pos = next;
            ++length;
        }
        const std::string_view run = text.substr(start, pos - start);
        std::string latin = transliterate_(run);
        if (all_held(latin)) {
            out_ += latin;
            notes_.add(TRANSLITERATED, line, column, length);
            return length;
        }
        // Something has no Latin form: each character on its own tells which.
        std::size_t at = 0;
        for (std::size_t i = 0; i < length; ++i) {
            const std::size_t from = at;
            char32_t ch = 0;
            tool_utf8::decode(run, at, ch);
            latin = transliterate_(run.substr(from, at - from));
            if (all_held(latin)) {
                out_ += latin;
                notes_.add(TRANSLITERATED, line, column + i);
            } else {
                out_.push_back('?');
                notes_.add(NO_LATIN, line, column + i);
            }
        }
        return length;
    }

    static bool all_held(std::string_view latin) {
        if (latin.empty()) {
            return false;
        }
        for (std::size_t pos = 0; pos < latin.size();) {
            char32_t ch = 0;
            if (!tool_utf8::decode(latin, pos, ch) || ch < 0x20 || ch == 0x7F || !holds_as_is(ch)) {
                return false;
            }
        }
        return true;
    }

    std::string out_;
    tool_source::ProblemTally notes_;
    const Transliterate& transliterate_;
};

}  // namespace

bool holds_as_is(char32_t ch) {
    if (ch < 0x80) {
        return ch >= 0x20 && ch != 0x7F;
    }
    const int code = pc::unicode_to_cp437(ch);
    return code >= 0x20 && code != 0x7F;
}

MappedText map_characters(std::string_view text, const std::string& file_name,
                          const Transliterate& transliterate) {
    return Mapper(file_name, transliterate).map(text);
}

}  // namespace docimage
