// Readers made with qordox-make --code-page N (866 Russian, 852 Polish, 737 Greek) from a UTF-8
// document, title and farewell and from art in the page's bytes, run in a pseudo-terminal: the
// art, the document, the title and the farewell in the page's glyphs, a word typed in UTF-8
// found with and without case, and ASCII.DOX and the printed job in the page's own bytes. The
// texts, art and names are our own; the page's bytes come from the C library's iconv, not from the
// reader's tables.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/pty_harness.h"
#include "platform/cups/printed_job.h"
#include "platform/cups/private_cups.h"
#include "shell/menu_layout.h"
#include "tool_run.h"

namespace {

using test::e2e::Key;
using test::e2e::PtySession;

constexpr int DOCUMENT_LINES = 50;
constexpr int WORD_LINE = 30;  // on the walk's second page, 22..43, and on the last, 28..49
constexpr int FOUND_TOP = 22;  // the second page: the first the search finds the word on
constexpr int PAGE_ROWS = 22;
constexpr int FIRST_TEXT_ROW = 4;
constexpr const char* TEXT_ATTR = "1E";
constexpr const char* MARK_ATTR = "4E";
constexpr const char* HIGHLIGHTED = "1F";

// One reader's language: its menu art's words, its document's lines and the word sought, all in
// UTF-8. The word stands in the document in capitals, on line WORD_LINE only, and in small
// letters nowhere.
struct Language {
    unsigned page;
    const char* title;
    const char* farewell;  // as the terminal shows it; given in yellow, then light cyan
    const char* farewell_name;
    const char* heading;
    const char* read_label;
    const char* save_label;
    const char* first_line;
    const char* second_line;
    const char* filler;  // every other line: "<filler> N"
    const char* word_line;
    const char* typed;     // the word in small letters, as typed
    const char* capitals;  // as the document has it
};

void PrintTo(const Language& language, std::ostream* os) {
    *os << "code page " << language.page;
}

const Language LANGUAGES[] = {
    {866, "Летопись Жуклёна", "Прощай, ", "Тимоха", "Летопись острова Жуклён", "Читать здесь",
     "Сохранить текст", "Летопись острова", "Пёстрый ёжик Тимоха бежал к реке Зорянке.",
     "Строка о мельнице", "Здесь живёт ЖУКЛЁН, хранитель мельницы.", "жуклён", "ЖУКЛЁН"},
    {852, "Kronika Źdźbłowa", "Do widzenia, ", "Gęśliku", "Kronika wsi Źdźbłowo", "Czytaj tutaj",
     "Zapisz tekst", "Kronika wsi nad Łąkową", "Żółwik Gęślik szedł ścieżką nad rzeką.",
     "Wiersz o młynie", "Tu mieszka ŹDŹBŁOWIEC, strażnik młyna.", "źdźbłowiec", "ŹDŹBŁOWIEC"},
    {737, "Το χρονικό του νησιού", "Αντίο, ", "Ξάνθιππε", "Χρονικό του Ψαρόνησου", "Διάβασε εδώ",
     "Αποθήκευσε", "Χρονικό του νησιού", "Ο μικρός Ξάνθιππος έτρεξε στο ποτάμι.",
     "Γραμμή για τον μύλο", "Εδώ ζει ο ΨΑΡΌΝΗΣΟΣ, φύλακας του μύλου.", "ψαρόνησος", "ΨΑΡΌΝΗΣΟΣ"},
};

// `utf8` in code page `page`, through iconv; empty when a character has no code there.
std::string in_code_page(const std::string& utf8, unsigned page) {
    const iconv_t convert = iconv_open(("CP" + std::to_string(page)).c_str(), "UTF-8");
    if (convert == reinterpret_cast<iconv_t>(-1)) {
        ADD_FAILURE() << "iconv has no code page " << page;
        return "";
    }
    std::string in = utf8;
    std::string out(utf8.size(), '\0');
    char* in_at = in.data();
    char* out_at = out.data();
    std::size_t in_left = in.size();
    std::size_t out_left = out.size();
    const std::size_t done = iconv(convert, &in_at, &in_left, &out_at, &out_left);
    iconv_close(convert);
    EXPECT_NE(done, static_cast<std::size_t>(-1)) << utf8 << " in " << page;
    out.resize(out.size() - out_left);
    return done == static_cast<std::size_t>(-1) ? "" : out;
}

std::vector<std::string> document_lines(const Language& language) {
    std::vector<std::string> lines;
    for (int i = 0; i < DOCUMENT_LINES; ++i) {
        lines.push_back(i == 0           ? std::string(language.first_line)
                        : i == 1         ? std::string(language.second_line)
                        : i == WORD_LINE ? std::string(language.word_line)
                                         : language.filler + std::string(" ") + std::to_string(i));
    }
    return lines;
}

// How many characters (cells) a UTF-8 text has.
int cells_of(const std::string& utf8) {
    int count = 0;
    for (const unsigned char byte : utf8) {
        count += (byte & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

std::string padded(const std::string& utf8) {
    return utf8 + std::string(static_cast<std::size_t>(80 - cells_of(utf8)), ' ');
}

// A framed menu in box-drawing characters that every page shares with 437, a heading in the
// page's letters and the two labels where the menu highlights them.
std::string menu_art(const Language& language) {
    std::string art = "\x1b[0;1;37;44m\x1b[2J\x1b[5;10H╔";
    for (int col = 11; col < 71; ++col) {
        art += "═";
    }
    art += "╗\x1b[8;20H" + std::string(language.heading) + "\x1b[9;20H▀▄▀▄▀▄░▒▓█\x1b[17;" +
           std::to_string(qordox::MENU_LABEL_COL + 2) + "H" + language.read_label + "\x1b[18;" +
           std::to_string(qordox::MENU_LABEL_COL + 2) + "H" + language.save_label + "\x1b[22;10H╚";
    for (int col = 11; col < 71; ++col) {
        art += "═";
    }
    return art + "╝\x1b[0m\r\n";
}

// The reader of each language, made once for all the tests, in a folder of its own.
class PageReaders {
  public:
    const std::string& reader(const Language& language) {
        auto found = readers_.find(language.page);
        if (found == readers_.end()) {
            found = readers_.emplace(language.page, make(language)).first;
        }
        return found->second;
    }

  private:
    std::string make(const Language& language) {
        std::string text;
        for (const std::string& line : document_lines(language)) {
            text += line + "\n";
        }
        const std::string page = std::to_string(language.page);
        dir_.write("doc" + page + ".txt", text);
        dir_.write("menu" + page + ".ans", in_code_page(menu_art(language), language.page));
        std::string reader = dir_.path("reader" + page).string();
        const test::tools::ToolRun made = test::tools::run_tool(
            "cd '" + dir_.path("").string() + "' && " + QX_QORDOX_MAKE + " -q --text doc" + page +
            ".txt --menu menu" + page + ".ans --title '" + language.title + "' --farewell '|14" +
            language.farewell + "|11" + language.farewell_name + "' --code-page " + page +
            " --template " + QX_QORDOX + " -o " + reader);
        EXPECT_EQ(made.status, 0) << made.output;
        return reader;
    }

    test::tools::ScratchDir dir_;
    std::map<unsigned, std::string> readers_;
};

PageReaders& page_readers() {
    static PageReaders readers;
    return readers;
}

class CodePageReader : public ::testing::TestWithParam<Language> {
  protected:
    void SetUp() override {
        options_.program = page_readers().reader(GetParam());
        ASSERT_TRUE(std::filesystem::exists(options_.program));
    }

    // The reader's run, started at the first call with options_.
    PtySession& run() {
        if (!run_) {
            run_ = std::make_unique<PtySession>(options_);
        }
        return *run_;
    }

    bool item_highlighted(int row) {
        return run().screen().row_attrs(row, qordox::MENU_LABEL_COL, qordox::MENU_LABEL_COL) ==
               HIGHLIGHTED;
    }

    bool viewer_shows(int top) {
        const std::vector<std::string> lines = document_lines(GetParam());
        return run().screen().row_text(2).find("Search F1") != std::string::npos &&
               run().screen().row_text(FIRST_TEXT_ROW) == padded(lines[top]) &&
               run().screen().row_text(FIRST_TEXT_ROW + PAGE_ROWS - 1) ==
                   padded(lines[top + PAGE_ROWS - 1]);
    }

    ::testing::AssertionResult open_viewer() {
        if (!run().wait_until([&] { return item_highlighted(qordox::MENU_FIRST_ITEM_ROW); }) ||
            !run().settle()) {
            return ::testing::AssertionFailure() << "no menu:\n" << run().screen().screen_text();
        }
        run().press(Key::enter);
        if (!run().wait_until([&] { return viewer_shows(0); })) {
            return ::testing::AssertionFailure() << "no viewer:\n" << run().screen().screen_text();
        }
        return ::testing::AssertionSuccess();
    }

    // F1, the word typed, and the case choice: Enter keeps "no" (case ignored), any other key
    // first turns it to "yes".
    ::testing::AssertionResult search_for(const std::string& typed, bool case_sensitive) {
        run().press(Key::f1);
        if (!run().wait_for_text("Enter text string to search for:") || !run().settle()) {
            return ::testing::AssertionFailure() << "no dialog:\n" << run().screen().screen_text();
        }
        run().type(typed);
        // The field shows what was typed, in the page's glyphs.
        if (!run().wait_until(
                [&] { return run().screen().row_text(12, 25, 24 + cells_of(typed)) == typed; })) {
            return ::testing::AssertionFailure() << "not in the field:\n"
                                                 << run().screen().screen_text();
        }
        run().press(Key::enter);
        if (!run().wait_until([&] { return run().screen().row_text(15, 37, 44) == "yes  NO "; })) {
            return ::testing::AssertionFailure() << "no choice:\n" << run().screen().screen_text();
        }
        if (case_sensitive) {
            run().type(" ");
            if (!run().wait_until(
                    [&] { return run().screen().row_text(15, 37, 44) == "YES  no "; })) {
                return ::testing::AssertionFailure() << "not turned to yes:\n"
                                                     << run().screen().screen_text();
            }
        }
        run().press(Key::enter);
        return ::testing::AssertionSuccess();
    }

    // The found page at FOUND_TOP, the word's capitals marked in red on its line only.
    void expect_found_page() {
        const Language& language = GetParam();
        const std::vector<std::string> lines = document_lines(language);
        ASSERT_TRUE(run().wait_for_text("[ SEARCH MODE ]")) << run().screen().screen_text();
        ASSERT_TRUE(run().wait_until([&] {
            return run().screen().row_text(FIRST_TEXT_ROW) == padded(lines[FOUND_TOP]);
        })) << run().screen().screen_text();
        ASSERT_TRUE(run().settle());
        const std::string line = lines[WORD_LINE];
        const int word_col = cells_of(line.substr(0, line.find(language.capitals))) + 1;
        const int word_cells = cells_of(language.capitals);
        for (int i = 0; i < PAGE_ROWS; ++i) {
            const int row = FIRST_TEXT_ROW + i;
            std::string attrs;
            for (int col = 1; col <= 80; ++col) {
                const bool marked =
                    FOUND_TOP + i == WORD_LINE && col >= word_col && col < word_col + word_cells;
                attrs += marked ? MARK_ATTR : TEXT_ATTR;
            }
            EXPECT_EQ(run().screen().row_text(row), padded(lines[FOUND_TOP + i])) << "row " << row;
            EXPECT_EQ(run().screen().row_attrs(row), attrs) << "row " << row;
        }
    }

    // Esc ends the search on the page it found.
    ::testing::AssertionResult end_search() {
        run().press(Key::escape);
        if (!run().wait_until([&] { return viewer_shows(FOUND_TOP); })) {
            return ::testing::AssertionFailure() << "not back in the viewer:\n"
                                                 << run().screen().screen_text();
        }
        return ::testing::AssertionSuccess();
    }

    // Esc from the viewer to the menu, where the first item is highlighted again.
    ::testing::AssertionResult back_to_menu() {
        run().press(Key::escape);
        if (!run().wait_until([&] { return item_highlighted(qordox::MENU_FIRST_ITEM_ROW); }) ||
            !run().settle()) {
            return ::testing::AssertionFailure() << "no menu:\n" << run().screen().screen_text();
        }
        return ::testing::AssertionSuccess();
    }

    // Esc in the menu to the exit screen, which shows the title; a key, and the run ends with
    // status 0 and the farewell left on the terminal's screen.
    void leave() {
        const Language& language = GetParam();
        run().press(Key::escape);
        ASSERT_TRUE(run().wait_for_text(language.title)) << run().screen().screen_text();
        ASSERT_TRUE(run().settle());
        run().press(Key::enter);
        ASSERT_TRUE(run().wait_exit()) << run().screen().screen_text();
        EXPECT_EQ(run().exit_status().code, 0) << run().exit_status().describe();
        EXPECT_TRUE(run().modes().restored()) << run().modes().describe();
        const std::string farewell = std::string(language.farewell) + language.farewell_name;
        EXPECT_EQ(run().screen().row_text(1, 1, cells_of(farewell)), farewell)
            << run().screen().screen_text();
        EXPECT_EQ(run().screen().row_attrs(1, 1, 1), "0E");
        EXPECT_EQ(run().screen().row_attrs(1, cells_of(farewell), cells_of(farewell)), "0B");
    }

    test::e2e::LaunchOptions options_;
    std::unique_ptr<PtySession> run_;
};

TEST_P(CodePageReader, ShowsItsArtAndDocumentInThePagesGlyphs) {
    const Language& language = GetParam();
    ASSERT_TRUE(run().wait_until([&] { return item_highlighted(qordox::MENU_FIRST_ITEM_ROW); }))
        << run().screen().screen_text();
    ASSERT_TRUE(run().settle());
    // The frame's lines and the blocks look as in 437; the heading and labels in the page's
    // letters.
    EXPECT_EQ(run().screen().row_text(5, 10, 12), "╔══");
    EXPECT_EQ(run().screen().row_text(22, 69, 71), "══╝");
    EXPECT_EQ(run().screen().row_text(8, 20, 19 + cells_of(language.heading)), language.heading);
    EXPECT_EQ(run().screen().row_text(9, 20, 29), "▀▄▀▄▀▄░▒▓█");
    const int label_col = qordox::MENU_LABEL_COL + 2;
    EXPECT_EQ(run().screen().row_text(17, label_col, label_col - 1 + cells_of(language.read_label)),
              language.read_label);
    EXPECT_EQ(run().screen().row_text(18, label_col, label_col - 1 + cells_of(language.save_label)),
              language.save_label);

    ASSERT_TRUE(open_viewer());
    ASSERT_TRUE(run().settle());
    const std::vector<std::string> lines = document_lines(language);
    for (int i = 0; i < PAGE_ROWS; ++i) {
        EXPECT_EQ(run().screen().row_text(FIRST_TEXT_ROW + i), padded(lines[i])) << "line " << i;
    }
    run().press(Key::end);
    ASSERT_TRUE(run().wait_until([&] { return viewer_shows(DOCUMENT_LINES - PAGE_ROWS); }))
        << run().screen().screen_text();
    ASSERT_TRUE(back_to_menu());
    leave();
}

// The word typed in small letters finds its capitals while case is ignored, and nothing when
// case counts; typed in capitals, it finds them then.
TEST_P(CodePageReader, FindsAWordTypedInThePagesLettersWithAndWithoutCase) {
    const Language& language = GetParam();
    ASSERT_TRUE(open_viewer());
    ASSERT_TRUE(search_for(language.typed, false));
    expect_found_page();
    ASSERT_TRUE(end_search());
    ASSERT_TRUE(back_to_menu());

    ASSERT_TRUE(open_viewer());
    ASSERT_TRUE(search_for(language.typed, true));
    ASSERT_TRUE(run().wait_until([&] {
        return run().screen().row_text(12, 31, 48) == "  End of Search!  ";
    })) << run().screen().screen_text();
    ASSERT_TRUE(run().wait_until([&] { return viewer_shows(0); })) << run().screen().screen_text();
    ASSERT_TRUE(back_to_menu());

    ASSERT_TRUE(open_viewer());
    ASSERT_TRUE(search_for(language.capitals, true));
    expect_found_page();
    ASSERT_TRUE(end_search());
    ASSERT_TRUE(back_to_menu());
    leave();
}

std::string file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST_P(CodePageReader, ExportsThePagesBytes) {
    const Language& language = GetParam();
    ASSERT_TRUE(run().wait_until([&] { return item_highlighted(qordox::MENU_FIRST_ITEM_ROW); }))
        << run().screen().screen_text();
    ASSERT_TRUE(run().settle());
    run().press(Key::down);
    ASSERT_TRUE(run().wait_until([&] { return item_highlighted(qordox::MENU_FIRST_ITEM_ROW + 1); }))
        << run().screen().screen_text();
    ASSERT_TRUE(run().settle());
    run().press(Key::enter);
    ASSERT_TRUE(run().wait_for_text("[ Press any key to continue ]"))
        << run().screen().screen_text();
    std::string expected;
    for (const std::string& line : document_lines(language)) {
        expected += in_code_page(line, language.page) + "\r\n";
    }
    EXPECT_EQ(file_bytes(run().directory() + "/ASCII.DOX"), expected);
    run().type(" ");
    ASSERT_TRUE(run().wait_until([&] { return item_highlighted(qordox::MENU_FIRST_ITEM_ROW + 1); }))
        << run().screen().screen_text();
    ASSERT_TRUE(run().settle());
    leave();
}

// The printer gets the document in the page's bytes, as the export does.
TEST_P(CodePageReader, PrintsThePagesBytes) {
    if (!test::PrivateCups::cupsd_installed()) {
        GTEST_SKIP() << test::PrivateCups::NOT_INSTALLED;
    }
    const Language& language = GetParam();
    constexpr const char* QUEUE = "pages";
    test::PrivateCups cups;
    ASSERT_TRUE(cups.start_with_default_queue(QUEUE)) << cups.error();
    options_.env = {{"CUPS_SERVER", cups.socket_path()}};
    ASSERT_TRUE(open_viewer());
    run().press(Key::f2);
    std::vector<std::string> lines;
    for (const std::string& line : document_lines(language)) {
        lines.push_back(in_code_page(line, language.page));
    }
    EXPECT_TRUE(test::printed_one_job(run(), cups, QUEUE, test::print_job_bytes(lines)));
    ASSERT_TRUE(run().wait_until([&] { return viewer_shows(0); })) << run().screen().screen_text();
    ASSERT_TRUE(back_to_menu());
    leave();
}

INSTANTIATE_TEST_SUITE_P(Languages, CodePageReader, ::testing::ValuesIn(LANGUAGES),
                         [](const auto& info) { return "cp" + std::to_string(info.param.page); });

}  // namespace
