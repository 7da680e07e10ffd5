#include "text_reading.h"

#include "platform/code_page.h"
#include "utf8.h"

namespace tool_text {
namespace {

// The scripts that the two-byte characters of UTF-8 (U+0080 to U+07FF) belong to, by block:
// what a code page 437 pair can be mistaken for.
enum class Script { none, latin, greek, cyrillic, armenian, hebrew, arabic, syriac, thaana, nko };

struct Block {
    char32_t first;
    char32_t last;
    Script script;
};

constexpr Block BLOCKS[] = {
    {0x00C0, 0x024F, Script::latin},    {0x0250, 0x02AF, Script::latin},
    {0x0370, 0x03FF, Script::greek},    {0x0400, 0x052F, Script::cyrillic},
    {0x0531, 0x058F, Script::armenian}, {0x05D0, 0x05F4, Script::hebrew},
    {0x0620, 0x064A, Script::arabic},   {0x066E, 0x06D3, Script::arabic},
    {0x0750, 0x077F, Script::arabic},   {0x0710, 0x072F, Script::syriac},
    {0x074D, 0x074F, Script::syriac},   {0x0780, 0x07A5, Script::thaana},
    {0x07CA, 0x07EA, Script::nko},
};

// The script of a letter; none for marks, signs and punctuation. ASCII letters are Latin.
Script script_of(char32_t ch) {
    if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z')) {
        return Script::latin;
    }
    for (const Block& block : BLOCKS) {
        if (ch >= block.first && ch <= block.last && ch != 0x00D7 && ch != 0x00F7) {
            return block.script;
        }
    }
    return Script::none;
}

// Whether a character read as UTF-8 looks wrong: one that the page lacks, that is not one of
// Latin-1's signs (U+00A0..U+00BF: "©", "«", "°", written in UTF-8 texts of every language) and
// that does not stand in a word of its own script. Characters of three and four bytes do not
// count: a code page 437 text makes them only by a Greek letter followed by two more high
// bytes.
bool looks_wrong_in_utf8(char32_t before, char32_t ch, char32_t after, const pc::CodePage& page) {
    if (ch < 0x80 || ch > 0x7FF || (ch >= 0xA0 && ch <= 0xBF) || page.code_of(ch) >= 0) {
        return false;
    }
    const Script script = script_of(ch);
    return script == Script::none || (script_of(before) != script && script_of(after) != script);
}

bool is_box_or_block(unsigned char code, const pc::CodePage& page) {
    return code >= 0x80 && page.draws(code);
}

// On 437 its accented letters 128-165; on another page every code that shows a letter.
bool is_letter_code(unsigned char code, const pc::CodePage& page) {
    if ((code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z')) {
        return true;
    }
    if (page.number == 437) {
        return code >= 0x80 && code <= 0xA5;
    }
    return code >= 0x80 && script_of(page.glyph(code)) != Script::none;
}

// Whether the two bytes of a UTF-8 character read as the code page look wrong: a line or
// block against a letter, on either side (on 437 the lead is never a letter; on 852 a UTF-8
// Cyrillic "а" is "đ░").
bool looks_wrong_in_code_page(unsigned char lead, unsigned char next, const pc::CodePage& page) {
    return (is_box_or_block(lead, page) && is_letter_code(next, page)) ||
           (is_letter_code(lead, page) && is_box_or_block(next, page));
}

}  // namespace

Reading decide_reading(std::string_view bytes, const pc::CodePage& page) {
    if (!tool_utf8::is_valid(bytes)) {
        return Reading::code_page;
    }
    if (bytes.empty()) {
        return Reading::utf8;
    }
    std::size_t wrong_in_utf8 = 0;
    std::size_t wrong_in_page = 0;
    char32_t before = 0;
    char32_t ch = 0;
    std::size_t at = 0;  // where `ch` starts
    std::size_t pos = 0;
    tool_utf8::decode(bytes, pos, ch);
    while (at < bytes.size()) {
        char32_t after = 0;
        const std::size_t next_at = pos;
        if (pos < bytes.size()) {
            tool_utf8::decode(bytes, pos, after);
        }
        if (next_at - at == 2) {
            wrong_in_utf8 += looks_wrong_in_utf8(before, ch, after, page) ? 1 : 0;
            wrong_in_page +=
                looks_wrong_in_code_page(static_cast<unsigned char>(bytes[at]),
                                         static_cast<unsigned char>(bytes[at + 1]), page)
                    ? 1
                    : 0;
        }
        before = ch;
        ch = after;
        at = next_at;
    }
    return wrong_in_utf8 > wrong_in_page ? Reading::code_page : Reading::utf8;
}

std::string code_page_text_to_utf8(std::string_view bytes, const pc::CodePage& page) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        if ((code >= 0x20 && code < 0x7F) || code == '\t' || code == '\n' || code == '\f' ||
            code == '\r') {
            out.push_back(byte);
        } else {
            char utf8[4];
            out.append(utf8, static_cast<std::size_t>(pc::encode_utf8(page.glyph(code), utf8)));
        }
    }
    return out;
}

std::string reading_name(Reading reading, const pc::CodePage& page) {
    return reading == Reading::utf8 ? "UTF-8" : "code page " + std::to_string(page.number);
}

}  // namespace tool_text
