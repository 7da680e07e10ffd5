#include "docimage/markdown_layout.h"

#include <algorithm>
#include <map>
#include <memory>

#include <cmark-gfm-core-extensions.h>
#include <cmark-gfm.h>

#include "platform/code_page.h"
#include "source_errors.h"
#include "stand_ins.h"
#include "utf8.h"

namespace docimage {
namespace {

constexpr std::size_t TAB_STOP = 8;

// The characters the layout draws with, in UTF-8: the page's lines and corners, or ASCII where
// the page lacks one of them (a table is drawn all in lines or all in ASCII).
struct Drawing {
    std::string bullet;
    std::string double_line;
    std::string single_line;
    std::string quote_mark;
    std::string bar;
    // ┌┬┐ ├┼┤ └┴┘
    std::string corners[9];
};

std::string utf8_of(char32_t ch) {
    char utf8[4];
    return {utf8, static_cast<std::size_t>(pc::encode_utf8(ch, utf8))};
}

std::string drawn(char32_t ch, const char* ascii, const pc::CodePage& page) {
    return tool_source::page_holds(ch, page) ? utf8_of(ch) : ascii;
}

Drawing drawing_of(const pc::CodePage& page) {
    constexpr char32_t TABLE[] = {
        U'\u2500', U'\u2502', U'\u250C', U'\u252C', U'\u2510', U'\u251C',
        U'\u253C', U'\u2524', U'\u2514', U'\u2534', U'\u2518'};  // ─ │ ┌┬┐ ├┼┤ └┴┘
    Drawing drawing;
    // A bullet's stand-in: ∙, else ·, else '*'.
    drawing.bullet = tool_source::stand_in(U'\u2022', page);
    drawing.double_line = drawn(U'\u2550', "=", page);
    drawing.single_line = drawn(TABLE[0], "-", page);
    drawing.bar = drawn(TABLE[1], "|", page);
    drawing.quote_mark = drawing.bar + " ";
    const bool lines = std::all_of(std::begin(TABLE), std::end(TABLE),
                                   [&](char32_t ch) { return tool_source::page_holds(ch, page); });
    if (!lines) {
        drawing.single_line = "-";
        drawing.bar = "|";
    }
    for (std::size_t i = 0; i < 9; ++i) {
        drawing.corners[i] = lines ? utf8_of(TABLE[2 + i]) : "+";
    }
    return drawing;
}

const tool_source::ProblemKind HTML_DROPPED{"raw HTML, dropped", "pieces of raw HTML dropped"};
const tool_source::ProblemKind CODE_CUT{"a line of code wider than the screen, cut at column 80",
                                        "lines of code wider than the screen, cut at column 80"};

std::size_t width_of(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) {
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

// The first `columns` characters of `text`.
std::string first_columns(const std::string& text, std::size_t columns) {
    std::size_t pos = 0;
    for (std::size_t count = 0; pos < text.size() && count < columns; ++count) {
        char32_t ignored;
        if (!tool_utf8::decode(text, pos, ignored)) {
            ++pos;
        }
    }
    return text.substr(0, pos);
}

std::string repeat(const std::string& piece, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) {
        out += piece;
    }
    return out;
}

std::string rtrim(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string type_of(cmark_node* node) {
    return cmark_node_get_type_string(node);
}

// Where each line of a block starts: the first line after its marker, the others under the
// text.
struct Prefixes {
    std::string first;
    std::string rest;
};

// Words filled into lines of at most `width` columns; '\n' in `text` ends a line.
std::vector<std::string> fill(const std::string& text, const Prefixes& given, std::size_t width) {
    // However deep the nesting, the text keeps half the line.
    const Prefixes prefixes{first_columns(given.first, width / 2),
                            first_columns(given.rest, width / 2)};
    std::vector<std::string> lines;
    std::string line = prefixes.first;
    bool line_has_word = false;
    auto finish = [&] {
        lines.push_back(rtrim(line));
        line = prefixes.rest;
        line_has_word = false;
    };
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find_first_of(" \n", start), text.size());
        std::string word = text.substr(start, end - start);
        while (!word.empty()) {
            const std::size_t room = width - std::min(width, width_of(line));
            const std::size_t need = width_of(word) + (line_has_word ? 1 : 0);
            if (need <= room) {
                line += (line_has_word ? " " : "") + word;
                line_has_word = true;
                word.clear();
            } else if (line_has_word) {
                finish();
            } else {  // a word wider than a line: cut where the line ends
                const std::string piece = first_columns(word, std::max<std::size_t>(room, 1));
                line += piece;
                word.erase(0, piece.size());
                finish();
            }
        }
        if (end < text.size() && text[end] == '\n') {
            finish();
        }
        start = end + 1;
    }
    if (line_has_word || lines.empty()) {
        finish();
    }
    return lines;
}

class Layout {
  public:
    Layout(const std::string& file_name, std::size_t width, const pc::CodePage& page)
        : width_(width), drawing_(drawing_of(page)), notes_(file_name) {}

    MarkdownLayout lay_out(cmark_node* document) {
        children(document, {"", ""}, false);
        while (!lines_.empty() && lines_.back().empty()) {
            lines_.pop_back();
        }
        MarkdownLayout out;
        for (const std::string& line : lines_) {
            out.text += line + "\n";
        }
        out.warnings = notes_.lines("warning: ");
        out.first_heading = first_heading_;
        return out;
    }

  private:
    // The blocks in `parent`, an empty line between each two unless `tight`.
    void children(cmark_node* parent, Prefixes prefixes, bool tight) {
        bool first = true;
        for (cmark_node* child = cmark_node_first_child(parent); child != nullptr;
             child = cmark_node_next(child)) {
            if (type_of(child) == "html_block") {
                html(child);
                continue;
            }
            if (!first && !tight) {
                lines_.push_back(rtrim(prefixes.rest));
            }
            block(child, prefixes);
            if (first) {
                prefixes.first = prefixes.rest;  // a marker stands on the first line only
            }
            first = false;
        }
    }

    void block(cmark_node* node, const Prefixes& prefixes) {
        const std::string type = type_of(node);
        if (type == "paragraph") {
            add(fill(inlines(node), prefixes, width_));
            link_list(prefixes.rest);
        } else if (type == "heading") {
            heading(node, prefixes);
        } else if (type == "code_block") {
            code(node, prefixes);
        } else if (type == "block_quote") {
            children(node, deeper(prefixes, drawing_.quote_mark, drawing_.quote_mark), false);
        } else if (type == "list") {
            list(node, prefixes);
        } else if (type == "thematic_break") {
            lines_.push_back(
                prefixes.first +
                repeat(drawing_.single_line, width_ - std::min(width_, width_of(prefixes.first))));
        } else if (type == "table") {
            table(node, prefixes);
        } else {
            children(node, prefixes, false);
        }
    }

    void heading(cmark_node* node, const Prefixes& prefixes) {
        const int level = cmark_node_get_heading_level(node);
        std::string text = inlines(node);
        if (first_heading_.empty()) {
            first_heading_ = text;
            std::replace(first_heading_.begin(), first_heading_.end(), '\n', ' ');
        }
        if (level >= 3) {
            std::transform(text.begin(), text.end(), text.begin(), [](char c) {
                return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
            });
        }
        const std::vector<std::string> lines = fill(text, prefixes, width_);
        add(lines);
        if (level <= 2) {
            std::size_t widest = 0;
            const std::size_t indent = width_of(prefixes.rest);
            for (const std::string& line : lines) {
                widest = std::max(widest, width_of(line) - std::min(indent, width_of(line)));
            }
            lines_.push_back(
                prefixes.rest +
                repeat(level == 1 ? drawing_.double_line : drawing_.single_line, widest));
        }
        link_list(prefixes.rest);
    }

    void code(cmark_node* node, const Prefixes& prefixes) {
        std::string literal = cmark_node_get_literal(node);
        if (!literal.empty() && literal.back() == '\n') {
            literal.pop_back();
        }
        int fence_length = 0;
        int fence_offset = 0;
        char fence_character = 0;
        const bool fenced =
            cmark_node_get_fenced(node, &fence_length, &fence_offset, &fence_character) != 0;
        std::size_t source_line =
            static_cast<std::size_t>(cmark_node_get_start_line(node)) + (fenced ? 1 : 0);
        std::string prefix = first_columns(prefixes.first, width_ / 2);
        std::size_t start = 0;
        while (start <= literal.size()) {
            const std::size_t end = std::min(literal.find('\n', start), literal.size());
            std::string line = prefix + expand_tabs(literal.substr(start, end - start));
            if (width_of(line) > width_) {
                notes_.add(CODE_CUT, source_line, width_ - width_of(prefix) + 1);
                line = first_columns(line, width_);
            }
            lines_.push_back(rtrim(line));
            prefix = first_columns(prefixes.rest, width_ / 2);
            ++source_line;
            start = end + 1;
        }
    }

    // The prefixes of a block nested in another, `first` and `rest` added; past half the
    // screen, nesting no longer indents or marks, so that text keeps its room.
    Prefixes deeper(const Prefixes& outer, const std::string& first,
                    const std::string& rest) const {
        const std::size_t half = width_ / 2;
        return {width_of(outer.first) + width_of(first) > half ? outer.first : outer.first + first,
                width_of(outer.rest) + width_of(rest) > half ? outer.rest : outer.rest + rest};
    }

    static std::string expand_tabs(const std::string& text) {
        std::string out;
        std::size_t column = 0;
        for (std::size_t pos = 0; pos < text.size();) {
            if (text[pos] == '\t') {
                const std::size_t spaces = TAB_STOP - column % TAB_STOP;
                out.append(spaces, ' ');
                column += spaces;
                ++pos;
                continue;
            }
            const std::size_t from = pos;
            char32_t ignored;
            if (!tool_utf8::decode(text, pos, ignored)) {
                ++pos;
            }
            out.append(text, from, pos - from);
            ++column;
        }
        return out;
    }

    void list(cmark_node* node, const Prefixes& prefixes) {
        const bool ordered = cmark_node_get_list_type(node) == CMARK_ORDERED_LIST;
        const bool tight = cmark_node_get_list_tight(node) != 0;
        int number = cmark_node_get_list_start(node);
        const char* delimiter = cmark_node_get_list_delim(node) == CMARK_PAREN_DELIM ? ")" : ".";
        bool first = true;
        for (cmark_node* item = cmark_node_first_child(node); item != nullptr;
             item = cmark_node_next(item)) {
            if (!first && !tight) {
                lines_.push_back(rtrim(prefixes.rest));
            }
            std::string marker =
                ordered ? std::to_string(number++) + delimiter + " " : drawing_.bullet + " ";
            if (type_of(item) == "tasklist") {
                marker += cmark_gfm_extensions_get_tasklist_item_checked(item) ? "[x] " : "[ ] ";
            }
            const std::string hang(width_of(marker), ' ');
            const Prefixes item_prefixes = {first ? prefixes.first : prefixes.rest, prefixes.rest};
            children(item, deeper(item_prefixes, marker, hang), tight);
            first = false;
        }
    }

    void table(cmark_node* node, const Prefixes& prefixes) {
        std::vector<std::vector<std::string>> rows;
        std::vector<bool> header;
        for (cmark_node* row = cmark_node_first_child(node); row != nullptr;
             row = cmark_node_next(row)) {
            rows.emplace_back();
            header.push_back(cmark_gfm_extensions_get_table_row_is_header(row) != 0);
            for (cmark_node* cell = cmark_node_first_child(row); cell != nullptr;
                 cell = cmark_node_next(cell)) {
                rows.back().push_back(inlines(cell));
            }
        }
        const std::size_t columns = cmark_gfm_extensions_get_table_columns(node);
        if (columns == 0) {
            return;
        }
        std::vector<std::size_t> widths(columns, 1);
        for (const auto& row : rows) {
            for (std::size_t c = 0; c < row.size() && c < columns; ++c) {
                widths[c] = std::max(widths[c], width_of(row[c]));
            }
        }
        // Narrow the widest column until the table fits: "│ " + cells joined by " │ " + " │".
        const std::size_t room = width_ - std::min(width_, width_of(prefixes.rest));
        auto total = [&] {
            std::size_t sum = 4 + 3 * (columns - 1);
            for (const std::size_t w : widths) {
                sum += w;
            }
            return sum;
        };
        while (total() > room) {
            const auto widest = std::max_element(widths.begin(), widths.end());
            if (*widest <= 1) {
                break;
            }
            --*widest;
        }
        if (total() > room) {  // too many columns to draw: each row as a line of its cells
            for (const auto& row : rows) {
                std::string text;
                for (std::size_t c = 0; c < row.size(); ++c) {
                    text += (c == 0 ? "" : " " + drawing_.bar + " ") + row[c];
                }
                add(fill(text, {prefixes.rest, prefixes.rest}, width_));
            }
            link_list(prefixes.rest);
            return;
        }
        // The rule of corners `at`, `at` + 1 and `at` + 2 of the drawing.
        auto rule = [&](std::size_t at) {
            const std::string* corners = drawing_.corners + at;
            std::string line = prefixes.rest + corners[0];
            for (std::size_t c = 0; c < columns; ++c) {
                line += repeat(drawing_.single_line, widths[c] + 2) +
                        (c + 1 < columns ? corners[1] : corners[2]);
            }
            lines_.push_back(line);
        };
        rule(0);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            std::vector<std::vector<std::string>> cells(columns);
            std::size_t height = 1;
            for (std::size_t c = 0; c < columns; ++c) {
                const std::string text = c < rows[r].size() ? rows[r][c] : "";
                cells[c] = fill(text, {"", ""}, widths[c]);
                height = std::max(height, cells[c].size());
            }
            for (std::size_t l = 0; l < height; ++l) {
                std::string line = prefixes.rest + drawing_.bar;
                for (std::size_t c = 0; c < columns; ++c) {
                    const std::string text = l < cells[c].size() ? cells[c][l] : "";
                    line += " " + text + std::string(widths[c] - width_of(text), ' ') + " " +
                            drawing_.bar;
                }
                lines_.push_back(line);
            }
            if (header[r] && r + 1 < rows.size()) {
                rule(3);
            }
        }
        rule(6);
        link_list(prefixes.rest);
    }

    // The text of a block's inlines: soft breaks as spaces, hard breaks as '\n'.
    std::string inlines(cmark_node* parent) {
        std::string text;
        for (cmark_node* node = cmark_node_first_child(parent); node != nullptr;
             node = cmark_node_next(node)) {
            const std::string type = type_of(node);
            if (type == "text" || type == "code") {
                text += cmark_node_get_literal(node);
            } else if (type == "softbreak") {
                text += ' ';
            } else if (type == "linebreak") {
                text += '\n';
            } else if (type == "html_inline") {
                html(node);
            } else if (type == "link") {
                text += link(node);
            } else if (type == "image") {
                text += "[image: " + inlines(node) + "]";
            } else {
                text += inlines(node);  // emphasis, strong, strike-through: their text alone
            }
        }
        return text;
    }

    std::string link(cmark_node* node) {
        std::string text = inlines(node);
        const std::string url = cmark_node_get_url(node) ? cmark_node_get_url(node) : "";
        if (url.empty() || url == text || url == "mailto:" + text || url.starts_with("#")) {
            return text;
        }
        auto [known, added] = numbers_.try_emplace(url, numbers_.size() + 1);
        if (added) {
            pending_.push_back(known->first);
        }
        return text + " [" + std::to_string(known->second) + "]";
    }

    // The addresses first numbered in the block just laid out, one a line.
    void link_list(const std::string& prefix) {
        if (pending_.empty()) {
            return;
        }
        for (const std::string& url : pending_) {
            const std::string label = "[" + std::to_string(numbers_[url]) + "] ";
            add(fill(url, {prefix + label, prefix + std::string(label.size(), ' ')}, width_));
        }
        pending_.clear();
    }

    void html(cmark_node* node) {
        notes_.add(HTML_DROPPED, static_cast<std::size_t>(cmark_node_get_start_line(node)),
                   static_cast<std::size_t>(std::max(cmark_node_get_start_column(node), 1)));
    }

    void add(const std::vector<std::string>& lines) {
        lines_.insert(lines_.end(), lines.begin(), lines.end());
    }

    std::size_t width_;
    const Drawing drawing_;
    tool_source::ProblemTally notes_;
    std::vector<std::string> lines_;
    std::map<std::string, std::size_t> numbers_;
    std::vector<std::string> pending_;
    std::string first_heading_;
};

struct ParserDeleter {
    void operator()(cmark_parser* parser) const { cmark_parser_free(parser); }
};
struct NodeDeleter {
    void operator()(cmark_node* node) const { cmark_node_free(node); }
};

}  // namespace

MarkdownLayout lay_out_markdown(std::string_view markdown, const std::string& file_name,
                                const pc::CodePage& page, std::size_t width) {
    cmark_gfm_core_extensions_ensure_registered();
    const std::unique_ptr<cmark_parser, ParserDeleter> parser(cmark_parser_new(CMARK_OPT_DEFAULT));
    for (const char* name : {"table", "tasklist", "strikethrough", "autolink"}) {
        if (cmark_syntax_extension* extension = cmark_find_syntax_extension(name)) {
            cmark_parser_attach_syntax_extension(parser.get(), extension);
        }
    }
    cmark_parser_feed(parser.get(), markdown.data(), markdown.size());
    const std::unique_ptr<cmark_node, NodeDeleter> document(cmark_parser_finish(parser.get()));
    return Layout(file_name, width, page).lay_out(document.get());
}

}  // namespace docimage
