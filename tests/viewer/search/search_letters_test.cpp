// The search in a document with text beyond ASCII (fixtures/letters.txt): the field takes the
// document's own letters, and a search without case folds code page 437's letter pairs.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/document_image.h"
#include "input/typed_text.h"
#include "platform/code_page.h"
#include "viewer/search/search_fixture.h"

namespace qordox {
namespace {

using namespace test::screen_readers;

class SearchLetters : public test::SearchTest {};

// Code page 437 bytes of a text, as the hosts hand typed characters on.
std::string cp437(std::u32string_view text) {
    std::string bytes;
    for (const char32_t ch : text) {
        bytes.push_back(static_cast<char>(pc::code_page_437().code_of(ch)));
    }
    return bytes;
}

struct Find {
    std::u32string typed;
    const char* choice;  // "\r" ignores case, "y\r" tells it apart
    int row;
    std::vector<std::pair<int, int>> runs;
};

TEST_F(SearchLetters, FindsTheDocumentsOwnLettersWithAndWithoutCase) {
    const Find cases[] = {
        {U"nießen", "\r", 1, {{8, 6}}},  // Nießen
        {U"nießen", "\r", 2, {{1, 6}}},  // and NIEßEN
        {U"Nießen", "y\r", 2, {}},
        {U"michaël", "\r", 1, {{16, 7}}},
        {U"ñuñez", "\r", 1, {{28, 5}}},                  // Ñuñez; ñ has F6's key code
        {U"ärger", "\r", 3, {{1, 5}, {7, 5}, {13, 5}}},  // ÄRGER Ärger ärger
        {U"ärger", "y\r", 3, {{13, 5}}},
        {U"ÄRGER", "y\r", 3, {{1, 5}}},
        {U"smörgåsbord", "\r", 4, {{1, 11}, {13, 11}}},
        {U"ÿ and ß", "\r", 5, {{1, 7}}},  // no capital of either in the code page
    };
    for (const Find& c : cases) {
        const std::string typed = cp437(c.typed);
        SCOPED_TRACE(pc::code_page_437().to_utf8(typed) + (c.choice[0] == 'y' ? ", case" : ""));
        start_fresh();
        enter_search(typed, c.choice);
        ASSERT_TRUE(search_from(0).script_exhausted);  // waiting on the page shown
        EXPECT_EQ(text_row_attrs(c.row), marked_row(c.runs));
    }
}

TEST_F(SearchLetters, StoresThePatternWithTheCodePagesCapitals) {
    ASSERT_TRUE(document_has_text_beyond_ascii());
    enter_search(cp437(U"äöüçéåæñσφßÿë"));
    ASSERT_TRUE(search_from(0).returned);  // found nowhere: the end message
    EXPECT_EQ(typed_text, TypedText::code_page);
    // ß, ÿ and ë have no capital in the code page.
    EXPECT_EQ(viewer_state.search_text, cp437(U"ÄÖÜÇÉÅÆÑΣΦßÿë"));
}

TEST_F(SearchLetters, ALetterAloneIsAVisibleText) {
    enter_search(cp437(U"ß"));
    machine().type("\x1b");
    ASSERT_TRUE(search_from(0).returned);
    EXPECT_EQ(viewer_state.search_text, cp437(U"ß"));
    EXPECT_EQ(viewer_state.top_line, 0);
}

}  // namespace
}  // namespace qordox
