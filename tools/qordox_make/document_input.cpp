#include "qordox_make/document_input.h"

#include <algorithm>

#include "docimage/document_builder.h"
#include "docimage/latin_transliterator.h"
#include "docimage/markdown_layout.h"
#include "screenpack/sauce.h"
#include "text_reading.h"
#include "utf8.h"

namespace qordox_make {
namespace {

bool ends_with_folded(std::string_view text, std::string_view ending) {
    return text.size() >= ending.size() &&
           std::equal(ending.begin(), ending.end(), text.end() - ending.size(),
                      [](char a, char b) { return std::tolower(a) == std::tolower(b); });
}

// Where a SAUCE record's block of comment lines starts, or the record itself without one.
std::size_t sauce_start(std::string_view bytes) {
    constexpr std::size_t COMMENTS_AT = 104;
    constexpr std::size_t COMMENT_LINE_BYTES = 64;
    constexpr std::string_view COMMENT_ID = "COMNT";
    const std::size_t record = bytes.size() - screenpack::SAUCE_RECORD_BYTES;
    const std::size_t block =
        COMMENT_ID.size() +
        COMMENT_LINE_BYTES * static_cast<unsigned char>(bytes[record + COMMENTS_AT]);
    return block > COMMENT_ID.size() && record >= block &&
                   bytes.substr(record - block, COMMENT_ID.size()) == COMMENT_ID
               ? record - block
               : record;
}

// The text before an end-of-file byte and a SAUCE record. A text that goes on after the byte
// is told, as what follows it is not read.
std::string_view text_of(std::string_view bytes, const std::string& path, DocumentRead& read) {
    const screenpack::SplitArt split = screenpack::split_sauce(bytes);
    std::size_t end = bytes.size();
    if (split.sauce) {
        read.sauce_title = std::string(qordox::sauce_text(split.sauce->fields.title));
        end = sauce_start(bytes);
    }
    const std::string_view after = bytes.substr(split.art.size(), end - split.art.size());
    if (after.find_first_not_of(screenpack::END_OF_FILE) != std::string_view::npos) {
        read.warnings.push_back(path +
                                ": warning: the text ends at the end-of-file byte (^Z) "
                                "after its first " +
                                std::to_string(split.art.size()) + " bytes; the " +
                                std::to_string(after.size() - 1) + " after it are not read");
    }
    return split.art;
}

// A heading's characters, each of which the page holds (see character_mapping.h), as its
// codes; what it does not hold is left out.
std::string codes_of(std::string_view utf8, const pc::CodePage& page) {
    std::string codes;
    for (std::size_t pos = 0; pos < utf8.size();) {
        char32_t ch = 0;
        if (!tool_utf8::decode(utf8, pos, ch)) {
            ++pos;
        } else if (const int code = page.code_of(ch); code > 0) {
            codes.push_back(static_cast<char>(code));
        }
    }
    return codes;
}

}  // namespace

bool is_markdown_name(std::string_view path) {
    return ends_with_folded(path, ".md") || ends_with_folded(path, ".markdown");
}

DocumentRead read_document(std::string_view bytes, const std::string& name, const Inputs& inputs,
                           const pc::CodePage& page) {
    const std::string& path = name;
    DocumentRead read;
    const std::string_view text = text_of(bytes, path, read);
    const tool_text::Reading reading =
        inputs.encoding == TextEncoding::utf8        ? tool_text::Reading::utf8
        : inputs.encoding == TextEncoding::code_page ? tool_text::Reading::code_page
                                                     : tool_text::decide_reading(text, page);
    std::string utf8 = reading == tool_text::Reading::utf8
                           ? std::string(text)
                           : tool_text::code_page_text_to_utf8(text, page);
    read.reading = tool_text::reading_name(reading, page);
    const docimage::Transliterate transliterate =
        inputs.strict ? docimage::Transliterate{} : docimage::latin_transliterator();
    docimage::BuildResult built;
    if (inputs.markdown.value_or(is_markdown_name(*inputs.text))) {
        read.reading += ", Markdown";
        // Characters are replaced first, so that every one takes the column it is laid out in.
        if (!inputs.strict) {
            docimage::MappedText mapped = docimage::map_characters(utf8, path, transliterate, page);
            utf8 = std::move(mapped.text);
            read.warnings.insert(read.warnings.end(), mapped.warnings.begin(),
                                 mapped.warnings.end());
        }
        docimage::MarkdownLayout laid_out = docimage::lay_out_markdown(utf8, path, page);
        read.title = codes_of(laid_out.first_heading, page);
        read.warnings.insert(read.warnings.end(), laid_out.warnings.begin(),
                             laid_out.warnings.end());
        docimage::DocumentOptions options;
        options.code_page = &page;
        built = docimage::build_document_image(laid_out.text, path + " (laid out)", options);
    } else {
        const docimage::DocumentOptions options{.wrap = inputs.wrap,
                                                .stand_ins = !inputs.strict,
                                                .cut = inputs.cut,
                                                .drop_trailing_blanks = true,
                                                .transliterate = transliterate,
                                                .code_page = &page};
        built = docimage::build_document_image(utf8, path, options);
    }
    if (!read.sauce_title.empty()) {
        read.title = read.sauce_title;
    }
    read.errors = std::move(built.errors);
    read.warnings.insert(read.warnings.end(), built.warnings.begin(), built.warnings.end());
    read.line_count = built.figures.line_count;
    read.image = std::move(built.image);
    return read;
}

}  // namespace qordox_make
