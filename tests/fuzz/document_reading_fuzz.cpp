// A document as qordox-make reads it, on arbitrary bytes, for a reader of any code page: the
// reading decided, the characters the page lacks replaced (transliterated by ICU), Markdown
// laid out, the image built.
// Never a crash, and Markdown laid out never makes a line wider than the screen.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "docimage/character_mapping.h"
#include "docimage/document_builder.h"
#include "docimage/latin_transliterator.h"
#include "docimage/markdown_layout.h"
#include "text_reading.h"

namespace {

// The widest line of a UTF-8 text, in characters.
std::size_t widest_line(std::string_view text) {
    std::size_t widest = 0;
    std::size_t columns = 0;
    for (const char c : text) {
        if (c == '\n') {
            columns = 0;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            widest = std::max(widest, ++columns);
        }
    }
    return widest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte chooses the options (its low three bits) and the reader's code page (the
    // rest); the rest is the file.
    const std::uint8_t choice = bytes[0];
    const std::span<const pc::CodePage> pages = pc::code_pages();
    const pc::CodePage& page = pages[(choice >> 3) % pages.size()];
    const std::string_view file(reinterpret_cast<const char*>(bytes) + 1, size - 1);
    const std::string text = tool_text::decide_reading(file, page) == tool_text::Reading::utf8
                                 ? std::string(file)
                                 : tool_text::code_page_text_to_utf8(file, page);
    static const docimage::Transliterate transliterate = docimage::latin_transliterator();
    const docimage::MappedText mapped =
        docimage::map_characters(text, "fuzz.md", transliterate, page);
    if ((choice & 1) != 0) {
        const docimage::MarkdownLayout laid_out =
            docimage::lay_out_markdown(mapped.text, "fuzz.md", page);
        if (widest_line(laid_out.text) > docimage::MAX_LINE_CHARS) {
            std::abort();
        }
        docimage::DocumentOptions options;
        options.code_page = &page;
        docimage::build_document_image(laid_out.text, "fuzz.md", options);
    } else {
        docimage::build_document_image(mapped.text, "fuzz.md",
                                       {.wrap = (choice & 2) != 0,
                                        .cut = (choice & 4) != 0,
                                        .drop_trailing_blanks = true,
                                        .code_page = &page});
    }
    return 0;
}
