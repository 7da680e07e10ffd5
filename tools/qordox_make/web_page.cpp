#include "qordox_make/web_page.h"

#include <algorithm>
#include <string_view>

#include "base64.h"
#include "data/content_block_format.h"
#include "data/little_endian.h"
#include "font_atlas/code_page_element.h"
#include "qordox_make/content.h"

namespace qordox_make {
namespace {

// Text as HTML character data and attribute values hold it.
std::string html_text(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The page's <title> holding `title`, followed by a meta description naming it (one that the
// page already has is replaced). A page without a <title> is left as it is.
std::string with_title(const std::string& page, const std::string& title) {
    constexpr std::string_view OPEN = "<title>";
    constexpr std::string_view CLOSE = "</title>";
    constexpr std::string_view DESCRIPTION = "<meta name=\"description\"";
    const std::size_t open = page.find(OPEN);
    const std::size_t close = open == std::string::npos ? open : page.find(CLOSE, open);
    if (close == std::string::npos) {
        return page;
    }
    const std::string text = html_text(title);
    const std::string meta =
        std::string(DESCRIPTION) + " content=\"" + text + ", a reader made with qordox\">";
    std::string rest = page.substr(close + CLOSE.size());
    const std::size_t old_meta = rest.find(DESCRIPTION);
    if (old_meta != std::string::npos && rest.find('>', old_meta) != std::string::npos) {
        rest.erase(old_meta, rest.find('>', old_meta) + 1 - old_meta);
        rest.insert(old_meta, meta);
    } else {
        rest.insert(0, "\n" + meta);
    }
    return page.substr(0, open + OPEN.size()) + text + std::string(CLOSE) + rest;
}

// The content element's opening tag and its end.
constexpr std::string_view CLOSE = "</script>";
std::string_view element_opening() {
    const std::string_view element = WEB_CONTENT_ELEMENT;
    return element.substr(0, element.find(CLOSE));
}

// The code page of a checked block: 437 unless the block names another.
unsigned block_code_page(const std::vector<std::uint8_t>& block) {
    if (block.size() < qordox::CONTENT_HEADER_SIZE ||
        !qordox::content_version_known(block_version(block.data()))) {
        return 437;
    }
    return content_of_block(block.data()).code_page;
}

// `html` with only code page `number`'s glyph element left of those the browser build's page
// holds (none for 437, whose glyphs the page's script has), under the id the page looks for.
// False when that element is not there.
bool keep_code_page_glyphs(std::string& html, unsigned number) {
    using namespace font_atlas;
    const std::string opening =
        "\n" + std::string(CODE_PAGE_ELEMENT_OPENING) + std::string(CODE_PAGE_ELEMENT_ID_PREFIX);
    const std::string wanted = std::string(CODE_PAGE_ELEMENT_ID_PREFIX) + std::to_string(number);
    bool kept = number == 437;
    for (std::size_t at = html.find(opening); at != std::string::npos;
         at = html.find(opening, at)) {
        const std::size_t id = at + 1 + CODE_PAGE_ELEMENT_OPENING.size();
        const std::size_t id_end = html.find('"', id);
        const std::size_t end = html.find(CODE_PAGE_ELEMENT_CLOSE, id);
        if (id_end == std::string::npos || end == std::string::npos) {
            break;
        }
        if (html.compare(id, id_end - id, wanted) == 0) {
            html.replace(id, id_end - id, CODE_PAGE_READER_ELEMENT_ID);
            kept = true;
            at = id;
        } else {
            html.erase(at, end + CODE_PAGE_ELEMENT_CLOSE.size() - at);
        }
    }
    return kept;
}

}  // namespace

bool web_reader(const std::string& page, const std::vector<std::uint8_t>& block,
                const std::string& title, std::string& html, std::string& error) {
    const std::string_view element = WEB_CONTENT_ELEMENT;
    const std::size_t at = page.find(element);
    if (at == std::string::npos) {
        error = "is not a qordox web page (it has no place for a reader's content)";
        return false;
    }
    // The zero tail of the block's capacity is not written: the page gives the program the
    // used bytes, which the program checks as the terminal's start-up does.
    const std::size_t used = std::min<std::size_t>(
        block.size(), qordox::read_u32(block.data() + qordox::CONTENT_USED_LENGTH_AT));
    const std::size_t close = element_opening().size();
    html = page.substr(0, at + close) + tool_source::base64(block.data(), used) +
           page.substr(at + close);
    const unsigned code_page = block_code_page(block);
    if (!keep_code_page_glyphs(html, code_page)) {
        error = "has no glyphs of code page " + std::to_string(code_page) +
                " (install the browser build of this qordox: make web)";
        return false;
    }
    if (!title.empty()) {
        html = with_title(html, title);
    }
    return true;
}

std::uint32_t web_page_reads_version(std::string_view page) {
    constexpr std::string_view DATA = "base64,";
    constexpr std::string_view DIGITS =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";
    // Before the marker, programs read blocks of versions 1 and 2.
    constexpr std::uint32_t BEFORE_MARKER = qordox::CONTENT_FORMAT_VERSION_2;
    std::uint32_t reads = 0;
    for (std::size_t at = page.find(DATA); at != std::string_view::npos;
         at = page.find(DATA, at + 1)) {
        const std::size_t from = at + DATA.size();
        const std::size_t end = std::min(page.find_first_not_of(DIGITS, from), page.size());
        std::vector<std::uint8_t> bytes;
        if (!tool_source::from_base64(page.substr(from, end - from), bytes) || bytes.size() < 4 ||
            !std::equal(bytes.begin(), bytes.begin() + 4, "\0asm")) {
            continue;
        }
        const std::uint32_t marked = marked_version(
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        reads = std::max(reads, marked == 0 ? BEFORE_MARKER : marked);
    }
    return reads;
}

bool is_web_page(std::string_view file) {
    const bool program = file.starts_with(
                             "\x7f"
                             "ELF") ||
                         file.starts_with("MZ");
    return !program && file.find(element_opening()) != std::string_view::npos;
}

bool block_of_web_reader(std::string_view page, std::vector<std::uint8_t>& block,
                         std::string& error) {
    const std::size_t at = page.find(element_opening());
    const std::size_t from = at + element_opening().size();
    const std::size_t close = at == std::string_view::npos ? at : page.find(CLOSE, from);
    if (close == std::string_view::npos) {
        error = "not a qordox: a web page without a reader's content";
        return false;
    }
    if (close == from) {
        error =
            "not a qordox: the browser build's own page, which holds no reader's content (it "
            "shows its program's own)";
        return false;
    }
    if (!tool_source::from_base64(page.substr(from, close - from), block)) {
        error = "its content block cannot be used: the page's content is not base64";
        return false;
    }
    return true;
}

}  // namespace qordox_make
