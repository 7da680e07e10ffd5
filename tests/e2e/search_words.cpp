/*
 * Picks a word that exactly one line of the test document holds, and builds the row attributes
 * that a search for it should paint. The scan takes candidates line by line, counts each long
 * enough one against the whole document and returns the first that passes. Counting and marking
 * fold case through the same ASCII-only helper, so both agree on what matches.
 */
#include "e2e/search_words.h"

#include <cctype>

#include "e2e/reader_content.h"

namespace test::e2e {
namespace {

constexpr int PAGE_ROWS = 22;
constexpr std::size_t SHORTEST_WORD = 5;

std::string repeat(const std::string& piece, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += piece;
    }
    return out;
}

std::string capitals(std::string text) {
    for (char& ch : text) {
        ch = ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 32) : ch;
    }
    return text;
}

// How many lines hold `word`, any case.
int lines_holding(const std::string& word) {
    int holding = 0;
    for (int k = 0; k < document_lines(); ++k) {
        holding += capitals(line_bytes(k)).find(capitals(word)) != std::string::npos ? 1 : 0;
    }
    return holding;
}

}  // namespace

std::optional<Sought> word_on_one_page() {
    for (int k = PAGE_ROWS; k < last_page_top(); ++k) {
        const std::string line = line_bytes(k);
        for (std::size_t at = 0; at < line.size();) {
            std::size_t end = at;
            while (end < line.size() && std::isalpha(static_cast<unsigned char>(line[end]))) {
                ++end;
            }
            std::string word = line.substr(at, end - at);
            for (char& ch : word) {
                ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            }
            if (word.size() >= SHORTEST_WORD && lines_holding(word) == 1) {
                // Integer division rounds the line down to the top of its page: k = 50 gives 50 /
                // 22 * 22 = 44.
                return Sought{word, k / PAGE_ROWS * PAGE_ROWS};
            }
            // Steps over the non-letter that ended the run; the + 1 also moves on when the run was
            // empty.
            at = end + 1;
        }
    }
    return std::nullopt;
}

std::string marked_attrs(const std::string& line, const std::string& word) {
    const std::string wanted = capitals(word);
    const std::string text = capitals(line);
    std::string attrs = repeat("1E", 80);
    for (std::size_t at = text.find(wanted); at != std::string::npos;
         at = text.find(wanted, at + wanted.size())) {
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            // Each cell takes two hex digits, so a match at index 3 starts at character 6.
            attrs.replace(2 * (at + i), 2, "4E");
        }
    }
    return attrs;
}

}  // namespace test::e2e
