#include "docimage/line_folding.h"

#include <algorithm>
#include <iterator>

namespace docimage {
namespace {

constexpr char SPACE = ' ';
constexpr char32_t BULLETS[] = {U'\u2219', U'\u00B7', U'\u25A0'};  // ∙ · ■

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The width of a list item's marker at `at` with the spaces after it ("- ", "12. "), or 0.
std::size_t marker_width(const std::string& line, std::size_t at, const pc::CodePage& page) {
    std::size_t end = at;
    const auto c = static_cast<unsigned char>(at < line.size() ? line[at] : 0);
    if (c == '-' || c == '*' || c == '+' ||
        (c >= 0x80 &&
         std::find(std::begin(BULLETS), std::end(BULLETS), page.glyph(c)) != std::end(BULLETS))) {
        end = at + 1;
    } else {
        while (end < line.size() && end - at < 3 && is_digit(line[end])) {
            ++end;
        }
        if (end == at || end >= line.size() || (line[end] != '.' && line[end] != ')')) {
            return 0;
        }
        ++end;
    }
    if (end >= line.size() || line[end] != SPACE) {
        return 0;
    }
    while (end < line.size() && line[end] == SPACE) {
        ++end;
    }
    return end - at;
}

// Where the line's text starts (after its indent and a list item's marker), and how far the
// lines after the first are indented: as far as that, or as the indent alone when that would
// leave less than half a line for the text, or not at all.
struct Indents {
    std::size_t text;
    std::size_t hang;
};

Indents indents_of(const std::string& line, std::size_t width, const pc::CodePage& page) {
    const std::size_t indent = std::min(line.find_first_not_of(SPACE), line.size());
    const std::size_t text = indent + marker_width(line, indent, page);
    return {text, text <= width / 2 ? text : indent <= width / 2 ? indent : 0};
}

}  // namespace

FoldedLine fold_line(const std::string& line, std::size_t width, const pc::CodePage& page) {
    FoldedLine folded;
    // Spaces past the last column show nothing: they are dropped before anything is folded.
    const std::size_t shown = line.size() > width ? line.find_last_not_of(SPACE) + 1 : line.size();
    if (shown <= width) {
        folded.lines.push_back(line.substr(0, shown));
        return folded;
    }
    const Indents indents = indents_of(line, width, page);
    std::size_t from = 0;
    std::size_t no_break_before = indents.text;  // the first line breaks after its marker only
    std::string prefix;
    while (shown - from + prefix.size() > width) {
        const std::size_t room = width - prefix.size();
        const std::size_t space = line.rfind(SPACE, from + room);
        if (space == std::string::npos || space <= from + no_break_before) {
            folded.cut_words.push_back(from + no_break_before);
            folded.lines.push_back(prefix + line.substr(from, room));
            from += room;
        } else {
            std::size_t end = space;
            while (end > from && line[end - 1] == SPACE) {
                --end;
            }
            folded.lines.push_back(prefix + line.substr(from, end - from));
            from = space;
        }
        from = std::min(line.find_first_not_of(SPACE, from), shown);
        prefix.assign(indents.hang, SPACE);
        no_break_before = 0;
    }
    if (from < shown) {
        folded.lines.push_back(prefix + line.substr(from, shown - from));
    }
    return folded;
}

}  // namespace docimage
