// The Windows reader under Wine in a pseudo-terminal, read back through libvterm: the menu,
// the viewer and End, a search with its marks, the exit screen and the farewell, and an export
// whose bytes are the Linux reader's. Wine draws its console on the terminal with the 16 ANSI
// colours, so every attribute is checked as the PC's.
//
// Printing goes through Wine's spooler, which hands a RAW job to CUPS: a private scheduler
// checks the job's bytes as for the Linux reader.
//
// Wine's console reads Esc followed by another key as Alt with that key: after each Esc the
// test waits for the screen to change before it presses anything else.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "e2e/pty_harness.h"
#include "e2e/reader_content.h"
#include "e2e/search_words.h"
#include "install/program_output.h"
#include "make_run.h"
#include "platform/cups/printed_job.h"
#include "platform/cups/private_cups.h"
#include "support/file_bytes.h"
#include "windows_reader_run.h"

namespace test::e2e {
namespace {

// The viewer shows the page from line `top`, every text row in yellow on blue.
void expect_viewer_at(PtySession& run, int top) {
    ASSERT_TRUE(run.wait_until([&] { return viewer_shows(run.screen(), top); }))
        << "want line " << top << ", see\n"
        << run.screen().screen_text();
    ASSERT_TRUE(run.settle());
    for (int row = 4; row <= 25; ++row) {
        EXPECT_EQ(run.screen().row_text(row), shown_line(top + row - 4)) << "row " << row;
        EXPECT_EQ(run.screen().row_attrs(row), repeat("1E", 80)) << "row " << row;
    }
}

// Esc from the menu, the exit screen, a key, and the farewell left on the console.
void leave_from_menu(PtySession& run) {
    run.press(Key::escape);
    ASSERT_TRUE(run.wait_until([&] { return !menu_shown(run.screen()); }))
        << run.screen().screen_text();
    ASSERT_TRUE(run.settle());
    EXPECT_EQ(run.screen().screen_text(), exit_picture().text);
    run.type("x");
    ASSERT_TRUE(run.wait_exit()) << run.screen().screen_text();
    EXPECT_EQ(run.exit_status().describe(), "exit 0");
    const MarkupLine farewell = farewell_line();
    EXPECT_EQ(run.screen().row_text(1).substr(0, farewell.text.size()), farewell.text)
        << run.screen().screen_text();
    EXPECT_EQ(run.screen().row_attrs(1).substr(0, farewell.attrs.size()), farewell.attrs);
}

// Esc from the viewer, the menu as it was, and on out.
void leave_from_viewer(PtySession& run) {
    run.press(Key::escape);
    ASSERT_TRUE(run.wait_until([&] { return menu_shown(run.screen()); }))
        << run.screen().screen_text();
    ASSERT_TRUE(run.settle());
    EXPECT_EQ(run.screen().screen_text(), menu_picture().text);
    leave_from_menu(run);
}

TEST(WindowsReader, MenuViewerSearchAndFarewell) {
    const std::optional<Sought> sought = word_on_one_page();
    ASSERT_TRUE(sought) << "the document has no word of letters that one line alone holds";
    PtySession run(windows_reader());
    wait_for_menu(run);
    EXPECT_EQ(run.screen().screen_text(), menu_picture().text);
    EXPECT_FALSE(run.screen().cursor().visible);

    run.press(Key::enter);
    expect_viewer_at(run, 0);
    EXPECT_EQ(run.screen().row_text(2, 2, 9), "Quit ESC");
    EXPECT_EQ(run.screen().row_attrs(1), repeat("7F", 80));
    run.press(Key::down);
    expect_viewer_at(run, 1);
    run.press(Key::end);
    expect_viewer_at(run, last_page_top());
    EXPECT_EQ(run.screen().row_text(2, 77, 79), "100");
    run.press(Key::home);
    expect_viewer_at(run, 0);

    // A search: the page that holds the word, its one occurrence in red.
    run.press(Key::f1);
    ASSERT_TRUE(run.wait_for_text("Enter text string to search for:"))
        << run.screen().screen_text();
    run.type(sought->word);
    run.press(Key::enter);
    ASSERT_TRUE(run.wait_until([&] {
        return run.screen().cursor().col == 44 && run.screen().cursor().row == 15;
    })) << run.screen().screen_text();
    run.press(Key::enter);
    ASSERT_TRUE(run.wait_for_text("[ SEARCH MODE ]")) << run.screen().screen_text();
    ASSERT_TRUE(run.wait_until([&] {
        return run.screen().row_text(4) == shown_line(sought->page);
    })) << run.screen().screen_text();
    ASSERT_TRUE(run.settle());
    for (int i = 0; i < 22; ++i) {
        const int k = sought->page + i;
        EXPECT_EQ(run.screen().row_attrs(4 + i), marked_attrs(line_bytes(k), sought->word))
            << "row " << 4 + i;
    }
    // Esc ends the search on its page, under the viewer's status bar.
    run.press(Key::escape);
    ASSERT_TRUE(run.wait_for_text("Search F1")) << run.screen().screen_text();
    ASSERT_TRUE(run.settle());
    EXPECT_EQ(run.screen().row_text(4), shown_line(sought->page));

    leave_from_viewer(run);
}

TEST(WindowsReader, ASmallConsoleShowsWhatFitsAndTheNotice) {
    LaunchOptions options = windows_reader();
    options.cols = 70;
    options.rows = 20;
    PtySession run(options);
    ASSERT_TRUE(run.wait_for_text("needs a terminal of at least 80x25", START_TIMEOUT_MS))
        << run.screen().screen_text();
    ASSERT_TRUE(run.settle());
    EXPECT_EQ(run.screen().row_text(20, 1, 43), " qordox needs a terminal of at least 80x25 ");
    EXPECT_EQ(run.screen().row_attrs(20, 1, 43), repeat("4F", 43));
}

// Exports in a reader's run, back to the menu, and leaves; ASCII.DOX's bytes.
std::string exported_bytes(LaunchOptions options, int start_timeout_ms) {
    PtySession run(std::move(options));
    EXPECT_TRUE(run.wait_until([&] { return menu_shown(run.screen()); }, start_timeout_ms))
        << run.screen().screen_text();
    run.settle();
    run.press(Key::down);
    EXPECT_TRUE(run.wait_until([&] { return menu_shown(run.screen(), EXPORT_ITEM_ROW); }))
        << run.screen().screen_text();
    run.press(Key::enter);
    EXPECT_TRUE(run.wait_for_text("[ Press any key to continue ]")) << run.screen().screen_text();
    std::string bytes = test::file_bytes(run.directory() + "/ASCII.DOX");
    run.type(" ");
    EXPECT_TRUE(run.wait_until([&] { return menu_shown(run.screen(), EXPORT_ITEM_ROW); }))
        << run.screen().screen_text();
    run.settle();
    run.press(Key::up);
    EXPECT_TRUE(run.wait_until([&] { return menu_shown(run.screen()); }))
        << run.screen().screen_text();
    run.settle();
    leave_from_menu(run);
    return bytes;
}

TEST(WindowsReader, ExportWritesTheLinuxReadersBytes) {
    const std::string windows = exported_bytes(windows_reader(), START_TIMEOUT_MS);
    const std::string linux = exported_bytes(LaunchOptions{}, PtySession::DEFAULT_TIMEOUT_MS);
    ASSERT_FALSE(linux.empty());
    EXPECT_EQ(windows.size(), linux.size());
    EXPECT_TRUE(windows == linux) << "the two exports differ";
}

TEST(WindowsReader, PrintsThroughWinesSpoolerToCups) {
    if (!test::PrivateCups::cupsd_installed()) {
        GTEST_SKIP() << test::PrivateCups::NOT_INSTALLED;
    }
    constexpr const char* QUEUE = "wine";
    test::PrivateCups cups;
    ASSERT_TRUE(cups.start_with_default_queue(QUEUE)) << cups.error();
    LaunchOptions options = windows_reader();
    print_through(cups, QUEUE, options);
    PtySession run(options);
    wait_for_menu(run);
    run.press(Key::enter);
    expect_viewer_at(run, 0);
    run.press(Key::f2);
    std::vector<std::string> lines;
    for (int k = 0; k < document_lines(); ++k) {
        lines.push_back(line_bytes(k));
    }
    EXPECT_TRUE(test::printed_one_job(run, cups, QUEUE, test::print_job_bytes(lines)));
    ASSERT_TRUE(run.wait_for_text("Search F1")) << run.screen().screen_text();
    ASSERT_TRUE(run.settle());
    leave_from_viewer(run);
}

TEST(WindowsReader, NoPrinterIsNotReady) {
    restart_wine();
    LaunchOptions options = windows_reader();
    options.env = {{"CUPS_SERVER", "/nonexistent/cups.sock"}};  // Wine finds no printer
    PtySession run(options);
    wait_for_menu(run);
    run.press(Key::enter);
    expect_viewer_at(run, 0);
    run.press(Key::f2);
    ASSERT_TRUE(run.wait_for_text("Printer not ready!")) << run.screen().screen_text();
    ASSERT_TRUE(run.wait_until([&] { return viewer_shows(run.screen(), 0); }))
        << run.screen().screen_text();
}

// Lines without the CR that a Windows program writes before each line end to a file or pipe.
std::string without_crs(std::string text) {
    std::erase(text, '\r');
    return text;
}

// The command line, redirected: every error and status as the Linux reader gives them, the
// help's own lines, and the version, under the name of the program's file.
TEST(WindowsReaderCommandLine, AnswersAsTheLinuxReaderDoes) {
    const std::vector<std::vector<std::string>> cases = {
        {"--frobnicate"}, {"-h"},   {"--help=all"},           {"README"},
        {"--", "-x"},     {"--=x"}, {"--version", "--bogus"}, {""},
    };
    for (const std::vector<std::string>& args : cases) {
        std::vector<std::string> windows{QX_WINE_RUN, QX_WINE_PREFIX, QX_WINDOWS_READER};
        std::vector<std::string> linux{QORDOX};
        windows.insert(windows.end(), args.begin(), args.end());
        linux.insert(linux.end(), args.begin(), args.end());
        const install::ProgramOutput want = install::run_program(linux);
        const install::ProgramOutput got = install::run_program(windows);
        EXPECT_EQ(got.status, want.status) << args.front();
        EXPECT_EQ(without_crs(got.err), want.err) << args.front();
        EXPECT_EQ(got.out, "") << args.front();
    }
    const install::ProgramOutput help =
        install::run_program({QX_WINE_RUN, QX_WINE_PREFIX, QX_WINDOWS_READER, "--he"});
    EXPECT_EQ(help.status, 0) << help.err;
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.out.rfind("Usage: qordox [OPTION]\r\n"
                             "Show the built-in document on an 80x25 colour text screen in this "
                             "console.\r\n",
                             0),
              0u)
        << help.out;
    for (const char* line : {"\r\n      --help     display this help and exit\r\n",
                             "\r\nthe default printer (Ctrl-X aborts) and Esc goes back to the "
                             "menu.\r\n",
                             "\r\nExit status: 0 after the usual end, 1 when there is no console "
                             "or the content\r\n"}) {
        EXPECT_NE(help.out.find(line), std::string::npos) << line << " in\n" << help.out;
    }

    const tools::ScratchDir dir;
    std::filesystem::copy_file(QX_WINDOWS_READER, dir.path("manual.exe"));
    const install::ProgramOutput version = install::run_program(
        {QX_WINE_RUN, QX_WINE_PREFIX, dir.path("manual.exe").string(), "--version"});
    EXPECT_EQ(version.status, 0) << version.err;
    EXPECT_EQ(version.out.rfind("manual (qordox) " PROJECT_VERSION "\r\nPrinting support: ", 0), 0u)
        << version.out;
    EXPECT_NE(version.out.find("\r\nThere is NO WARRANTY, to the extent permitted by law.\r\n"),
              std::string::npos)
        << version.out;
}

// In a console: the answer on the console the program was started from, which it never takes
// for a screen of its own, and the status.
TEST(WindowsReaderCommandLine, AnswersOnTheConsoleItWasStartedFrom) {
    struct Case {
        std::string arg;
        int status;
        std::string first_row;
    };
    for (const Case& c : {Case{"--help", 0, "Usage: qordox [OPTION]"},
                          Case{"--version", 0, "qordox " PROJECT_VERSION},
                          Case{"--bad", 2, "qordox: unrecognized option '--bad'"}}) {
        LaunchOptions options = windows_reader();
        options.args.push_back(c.arg);
        PtySession run(options);
        ASSERT_TRUE(run.wait_exit(START_TIMEOUT_MS)) << run.screen().screen_text();
        EXPECT_EQ(run.exit_status().describe(), "exit " + std::to_string(c.status)) << c.arg;
        EXPECT_EQ(run.screen().row_text(1).substr(0, c.first_row.size()), c.first_row)
            << run.screen().screen_text();
        EXPECT_FALSE(run.modes().alt_screen) << c.arg;
    }
}

// A reader for Windows made by qordox-make from this qordox.exe, with blinking exit art: the
// blinking cells are drawn by the host, shown and blanked in turn, the others stay.
TEST(WindowsReader, AMadeReadersBlinkingArtBlinks) {
    const tools::ScratchDir dir;
    dir.write("doc.txt", make::TEXT);
    dir.write("blink.ans", "\x1b[0;5;1;33;41mBLINK\x1b[0;37m steady\r\n");
    const std::string reader =
        make_windows_reader(dir, "--text doc.txt --exit blink.ans", "blink.exe");
    ASSERT_FALSE(::testing::Test::HasFailure());
    PtySession run(windows_reader(reader));
    wait_for_menu(run);  // the template's own
    run.press(Key::escape);
    const auto row_starts = [&](const std::string& text) {
        return run.screen().row_text(1).rfind(text, 0) == 0;
    };
    for (int turn = 0; turn < 2; ++turn) {
        EXPECT_TRUE(run.wait_until([&] { return row_starts("BLINK steady"); }))
            << run.screen().screen_text();
        EXPECT_TRUE(run.wait_until([&] { return row_starts("      steady"); }))
            << run.screen().screen_text();
    }
    run.type("x");
    ASSERT_TRUE(run.wait_exit()) << run.screen().screen_text();
    EXPECT_EQ(run.exit_status().describe(), "exit 0");
}

// A reader for Windows of a German text: "nießen" typed as UTF-8 reaches it through Wine's
// console as Unicode key events, and the search without case finds "Nießen".
TEST(WindowsReader, AMadeReaderFindsTheLettersOfItsDocument) {
    const tools::ScratchDir dir;
    dir.write("gaeste.txt",
              "Die G\xC3\xA4ste\n\nHerr Nie\xC3\x9F"
              "en und Micha\xC3\xAB"
              "l kamen sp\xC3\xA4t.\n");
    const std::string reader = make_windows_reader(dir, "-q --text gaeste.txt", "gaeste.exe");
    ASSERT_FALSE(::testing::Test::HasFailure());
    PtySession run(windows_reader(reader));
    wait_for_menu(run);
    run.press(Key::enter);
    ASSERT_TRUE(run.wait_for_text("kamen sp\xC3\xA4t")) << run.screen().screen_text();
    run.press(Key::f1);
    ASSERT_TRUE(run.wait_for_text("Enter text string to search for:"))
        << run.screen().screen_text();
    run.type(
        "nie\xC3\x9F"
        "en");
    ASSERT_TRUE(run.wait_until([&] { return run.screen().cursor().col == 31; }))
        << run.screen().screen_text();
    run.press(Key::enter);
    ASSERT_TRUE(run.wait_until([&] { return run.screen().cursor().row == 15; }))
        << run.screen().screen_text();
    run.press(Key::enter);  // case ignored
    ASSERT_TRUE(run.wait_until([&] {
        return run.screen().row_attrs(6, 1, 12) == "1E1E1E1E1E4E4E4E4E4E4E1E";
    })) << run.screen().screen_text();
    run.press(Key::escape);
    ASSERT_TRUE(run.wait_for_text("Search F1")) << run.screen().screen_text();
}

}  // namespace
}  // namespace test::e2e
