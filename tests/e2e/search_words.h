// What a search of a reader's own document finds, for tests that search the real program: a
// word that only one page of the search's walk holds, and the colours of its marks.
#pragma once

#include <optional>
#include <string>

namespace test::e2e {

// A word typed in small letters, and the top line of the only page the search shows for it.
struct Sought {
    std::string word;
    int page = 0;
};

// A word of letters that one line alone holds, on a page past the first and before the last.
// The search walks from the top in steps of a page until the last page, so that line's page is
// the one it finds, and no later page of the walk holds the word.
std::optional<Sought> word_on_one_page();

// Attributes of a line's row with every occurrence of the word, any case, in red.
std::string marked_attrs(const std::string& line, const std::string& word);

}  // namespace test::e2e
