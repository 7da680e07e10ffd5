// Windows readers in the DOS code pages of other languages, made by qordox-make with
// --code-page, under Wine in a pseudo-terminal: the console shows each code as its page's
// glyph (the status bar's lines and blocks as in every reader), the search field takes the
// page's letters as typed and finds a word with and without case, ASCII.DOX and the printer
// get the page's bytes, and the farewell stays on the console in the page's letters.
//
// Each document and farewell is written here in UTF-8, as qordox-make takes them; the export and
// the print job are checked against the C library's conversion into the page (iconv), bytes
// that no part of the reader made.
#include <gtest/gtest.h>
#include <iconv.h>

#include <ostream>
#include <string>
#include <vector>

#include "e2e/pty_harness.h"
#include "platform/cups/printed_job.h"
#include "platform/cups/private_cups.h"
#include "support/file_bytes.h"
#include "tool_run.h"
#include "windows_reader_run.h"

namespace test::e2e {
namespace {

struct PageReader {
    const char* name;
    unsigned page;
    std::vector<std::string> lines;  // UTF-8
    // A word that the document holds once with a capital first letter and once in capitals,
    // as typed in small letters, as written, and in capitals.
    std::string typed;
    std::string written;
    std::string capitals;
    // The farewell: a greeting in yellow, a name in light cyan.
    std::string greeting;
    std::string name_greeted;
};

// Test names say the reader, not the bytes of its case.
void PrintTo(const PageReader& reader, std::ostream* out) {
    *out << reader.name;
}

std::string iconv_name(unsigned page) {
    return "CP" + std::to_string(page);
}

// `utf8` in code page `page`, by the C library's conversion.
std::string in_page(const std::string& utf8, unsigned page) {
    const iconv_t to_page = iconv_open(iconv_name(page).c_str(), "UTF-8");
    if (to_page == reinterpret_cast<iconv_t>(-1)) {
        ADD_FAILURE() << "the C library cannot convert into " << iconv_name(page);
        return {};
    }
    std::string in = utf8;
    std::string out(in.size(), '\0');
    char* from = in.data();
    std::size_t from_left = in.size();
    char* to = out.data();
    std::size_t to_left = out.size();
    EXPECT_NE(iconv(to_page, &from, &from_left, &to, &to_left), static_cast<std::size_t>(-1))
        << "not all of it is in " << iconv_name(page);
    iconv_close(to_page);
    out.resize(out.size() - to_left);
    return out;
}

std::string joined(const std::vector<std::string>& lines, const std::string& end) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + end;
    }
    return text;
}

// Characters, not bytes, of UTF-8 text.
int width_of(const std::string& utf8) {
    int width = 0;
    for (const char c : utf8) {
        width += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return width;
}

std::string padded(const std::string& line) {
    return line + std::string(static_cast<std::size_t>(80 - width_of(line)), ' ');
}

// The attributes of a document row with each of `marked` in the search's red.
std::string marked_row(const std::string& line, const std::vector<std::string>& marked) {
    std::string attrs = repeat("1E", 80);
    for (const std::string& word : marked) {
        for (auto at = line.find(word); at != std::string::npos;
             at = line.find(word, at + word.size())) {
            const int col = width_of(line.substr(0, at));
            attrs.replace(static_cast<std::size_t>(2 * col),
                          static_cast<std::size_t>(2 * width_of(word)),
                          repeat("4E", width_of(word)));
        }
    }
    return attrs;
}

// Our own few lines in each language, each with a word written once with a capital and once
// in capitals.
const PageReader RUSSIAN{
    "russian_866",
    866,
    {"Записки смотрителя маяка", "", "Полина Вешнякова служит на мысе Кургель.",
     "Маяк Зорница светит морякам всю ночь.", "Над морем горит ЗОРНИЦА, и ёж Ёлкин не спит."},
    "зорница",
    "Зорница",
    "ЗОРНИЦА",
    "До свидания, ",
    "Полина!"};
const PageReader POLISH{
    "polish_852",
    852,
    {"Dziennik latarnika", "", "Żegota Łubniak mieszka nad zatoką w Ślęzinie.",
     "Latarnia Źrebiec świeci każdej nocy.", "Nad wodą błyska ŹREBIEC, a mewa Gęśla śpi."},
    "źrebiec",
    "Źrebiec",
    "ŹREBIEC",
    "Do widzenia, ",
    "Żegoto!"};
const PageReader GREEK{"greek_737",
                       737,
                       {"Ημερολόγιο του φαροφύλακα", "", "Η Μυρτώ Καλιβάκη ζει στο νησί Θαλόρι.",
                        "Ο φάρος Ξανθω λάμπει όλη τη νύχτα.",
                        "Πάνω από τη θάλασσα φέγγει ο ΞΑΝΘΩ και ο γάτος Φίλων κοιμάται."},
                       "ξανθω",
                       "Ξανθω",
                       "ΞΑΝΘΩ",
                       "Αντίο, ",
                       "Μυρτώ!"};

// The reader of `reader`'s document and farewell, written in UTF-8, made in `dir` in its page.
std::string make_page_reader(const tools::ScratchDir& dir, const PageReader& reader) {
    dir.write("doc.txt", joined(reader.lines, "\n"));
    return make_windows_reader(dir,
                               "-q --text doc.txt --code-page " + std::to_string(reader.page) +
                                   " --farewell '|14" + reader.greeting + "|11" +
                                   reader.name_greeted + "'",
                               std::string(reader.name) + ".exe");
}

// The viewer, opened from the menu, shows the document from its first line.
void open_viewer(PtySession& run, const PageReader& reader) {
    run.press(Key::enter);
    ASSERT_TRUE(run.wait_until([&] { return run.screen().row_text(4) == padded(reader.lines[0]); }))
        << run.screen().screen_text();
    ASSERT_TRUE(run.settle());
}

// F1, `word` typed, Enter, the case chosen (Enter alone ignores it), and the first page found.
void search(PtySession& run, const std::string& word, bool with_case) {
    run.press(Key::f1);
    ASSERT_TRUE(run.wait_for_text("Enter text string to search for:"))
        << run.screen().screen_text();
    run.type(word);
    // The field shows the word as typed, on its shade.
    ASSERT_TRUE(run.wait_for_text(word + "\u2591")) << run.screen().screen_text();
    run.press(Key::enter);
    ASSERT_TRUE(run.wait_for_text("Case-sensitive search?")) << run.screen().screen_text();
    if (with_case) {
        run.type(" ");
        ASSERT_TRUE(run.wait_for_text("YES")) << run.screen().screen_text();
    }
    run.press(Key::enter);
    ASSERT_TRUE(run.wait_for_text("[ SEARCH MODE ]")) << run.screen().screen_text();
    ASSERT_TRUE(run.settle());
}

void expect_marks(PtySession& run, const PageReader& reader,
                  const std::vector<std::string>& marked) {
    for (std::size_t k = 0; k < reader.lines.size(); ++k) {
        const int row = 4 + static_cast<int>(k);
        EXPECT_EQ(run.screen().row_text(row), padded(reader.lines[k])) << "row " << row;
        EXPECT_EQ(run.screen().row_attrs(row), marked_row(reader.lines[k], marked))
            << "row " << row << ": " << reader.lines[k];
    }
}

// Esc ends the search, Esc leaves the viewer for the menu.
void back_to_menu(PtySession& run) {
    run.press(Key::escape);
    ASSERT_TRUE(run.wait_for_text("Search F1")) << run.screen().screen_text();
    ASSERT_TRUE(run.settle());
    run.press(Key::escape);
    ASSERT_TRUE(run.wait_until([&] { return menu_shown(run.screen()); }))
        << run.screen().screen_text();
    ASSERT_TRUE(run.settle());
}

class CodePageReader : public ::testing::TestWithParam<PageReader> {};

TEST_P(CodePageReader, ShowsFindsAndExportsThePagesText) {
    const PageReader& reader = GetParam();
    const tools::ScratchDir dir;
    const std::string exe = make_page_reader(dir, reader);
    ASSERT_FALSE(HasFailure());
    PtySession run(windows_reader(exe));
    wait_for_menu(run);

    ASSERT_NO_FATAL_FAILURE(open_viewer(run, reader));
    // The status bar's blocks, lines and arrows are the same codes on these pages as on 437.
    EXPECT_EQ(run.screen().row_text(1), repeat("\u2580", 80));
    const std::string keys =
        " Quit ESC\u2502Search F1\u2502Print F2\u2502 Scroll [Mouse \u2191 \u2193 PgUp-PgDn "
        "Home-End] \u2502";
    EXPECT_EQ(run.screen().row_text(2, 1, width_of(keys)), keys);
    EXPECT_EQ(run.screen().row_text(3), repeat("\u2584", 80));
    expect_marks(run, reader, {});

    // Without case, the small letters typed find the word as written and in capitals.
    ASSERT_NO_FATAL_FAILURE(search(run, reader.typed, false));
    expect_marks(run, reader, {reader.written, reader.capitals});
    ASSERT_NO_FATAL_FAILURE(back_to_menu(run));

    // With case, the word as written finds itself alone.
    ASSERT_NO_FATAL_FAILURE(open_viewer(run, reader));
    ASSERT_NO_FATAL_FAILURE(search(run, reader.written, true));
    expect_marks(run, reader, {reader.written});
    ASSERT_NO_FATAL_FAILURE(back_to_menu(run));

    run.press(Key::down);
    ASSERT_TRUE(run.wait_until([&] { return menu_shown(run.screen(), EXPORT_ITEM_ROW); }))
        << run.screen().screen_text();
    run.press(Key::enter);
    ASSERT_TRUE(run.wait_for_text("[ Press any key to continue ]")) << run.screen().screen_text();
    EXPECT_TRUE(test::file_bytes(run.directory() + "/ASCII.DOX") ==
                in_page(joined(reader.lines, "\r\n"), reader.page))
        << "ASCII.DOX is not the document in code page " << reader.page;
    run.type(" ");
    ASSERT_TRUE(run.wait_until([&] { return menu_shown(run.screen(), EXPORT_ITEM_ROW); }))
        << run.screen().screen_text();
    ASSERT_TRUE(run.settle());
    run.press(Key::escape);
    ASSERT_TRUE(run.wait_until([&] { return !menu_shown(run.screen(), EXPORT_ITEM_ROW); }))
        << run.screen().screen_text();
    ASSERT_TRUE(run.settle());
    run.type("x");
    ASSERT_TRUE(run.wait_exit()) << run.screen().screen_text();
    EXPECT_EQ(run.exit_status().describe(), "exit 0");
    // The farewell, left on the console in the page's letters and its colours.
    const std::string farewell = reader.greeting + reader.name_greeted;
    EXPECT_EQ(run.screen().row_text(1), padded(farewell));
    EXPECT_EQ(
        run.screen().row_attrs(1, 1, width_of(farewell)),
        repeat("0E", width_of(reader.greeting)) + repeat("0B", width_of(reader.name_greeted)));
}

INSTANTIATE_TEST_SUITE_P(Pages, CodePageReader, ::testing::Values(RUSSIAN, POLISH, GREEK),
                         [](const auto& info) { return std::string(info.param.name); });

// The printer gets the page's bytes, through Wine's spooler to CUPS as they are.
TEST(CodePageReaderPrinting, PrintsThePagesBytes) {
    if (!test::PrivateCups::cupsd_installed()) {
        GTEST_SKIP() << test::PrivateCups::NOT_INSTALLED;
    }
    const PageReader& reader = RUSSIAN;
    const tools::ScratchDir dir;
    const std::string exe = make_page_reader(dir, reader);
    ASSERT_FALSE(HasFailure());
    constexpr const char* QUEUE = "wine";
    test::PrivateCups cups;
    ASSERT_TRUE(cups.start_with_default_queue(QUEUE)) << cups.error();
    LaunchOptions options = windows_reader(exe);
    print_through(cups, QUEUE, options);
    PtySession run(options);
    wait_for_menu(run);
    ASSERT_NO_FATAL_FAILURE(open_viewer(run, reader));
    run.press(Key::f2);
    std::vector<std::string> lines;
    for (const std::string& line : reader.lines) {
        lines.push_back(in_page(line, reader.page));
    }
    EXPECT_TRUE(test::printed_one_job(run, cups, QUEUE, test::print_job_bytes(lines)));
    ASSERT_TRUE(run.wait_for_text("Search F1")) << run.screen().screen_text();
}

}  // namespace
}  // namespace test::e2e
