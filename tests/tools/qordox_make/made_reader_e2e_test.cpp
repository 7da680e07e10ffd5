// A reader made by qordox-make, copied to a folder of its own and run in a real terminal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "e2e/pty_harness.h"
#include "make_run.h"
#include "platform/cups/printed_job.h"
#include "platform/cups/private_cups.h"

namespace {

using test::make::qordox_make;
using test::tools::ScratchDir;

// The reader made from test::make's sources, copied to elsewhere/manual with nothing of the
// build or its sources beside it.
class MadeReader : public ::testing::Test {
  protected:
    void SetUp() override {
        test::make::write_sources(dir_);
        const auto made = qordox_make(dir_,
                                      "--text doc.txt --menu menu.ans --exit exit.ans "
                                      "--farewell '|14So long, |11reader' -o reader");
        ASSERT_EQ(made.status, 0) << made.output;
        std::filesystem::create_directory(dir_.path("elsewhere"));
        std::filesystem::copy_file(dir_.path("reader"), dir_.path("elsewhere/manual"));
        std::filesystem::remove(dir_.path("reader"));
        options_.program = dir_.path("elsewhere/manual").string();
    }

    // Enter in the menu, then waits for the viewer's first page.
    static ::testing::AssertionResult open_viewer(test::e2e::PtySession& run) {
        if (!run.wait_for_text("Read it")) {
            return ::testing::AssertionFailure() << "no menu:\n" << run.screen().screen_text();
        }
        run.press(test::e2e::Key::enter);
        if (!run.wait_for_text("Second line")) {
            return ::testing::AssertionFailure() << "no viewer:\n" << run.screen().screen_text();
        }
        return ::testing::AssertionSuccess();
    }

    // Esc to the menu, Esc to the exit screen, a key, and the run ends with status 0.
    static ::testing::AssertionResult leave_from_viewer(test::e2e::PtySession& run) {
        run.press(test::e2e::Key::escape);
        if (!run.wait_for_text("Save it")) {
            return ::testing::AssertionFailure() << "no menu:\n" << run.screen().screen_text();
        }
        run.press(test::e2e::Key::escape);
        if (!run.wait_for_text("See you")) {
            return ::testing::AssertionFailure() << "no exit screen:\n"
                                                 << run.screen().screen_text();
        }
        run.type("x");
        if (!run.wait_exit() || run.exit_status().code != 0) {
            return ::testing::AssertionFailure() << "ended with " << run.exit_status().describe();
        }
        return ::testing::AssertionSuccess();
    }

    ScratchDir dir_;
    test::e2e::LaunchOptions options_;
};

TEST_F(MadeReader, RunsFromAnyFolderWithItsOwnContent) {
    test::e2e::PtySession run(options_);
    ASSERT_TRUE(run.wait_for_text("Read it"));
    EXPECT_EQ(run.screen().row_text(12, 30, 39), "OUR MANUAL");
    ASSERT_TRUE(open_viewer(run));
    EXPECT_EQ(run.screen().row_text(4, 1, 14), "Our own manual");
    EXPECT_EQ(run.screen().row_text(6, 1, 16), "        indented");
    ASSERT_TRUE(leave_from_viewer(run));
    EXPECT_EQ(run.screen().row_text(1, 1, 15), "So long, reader");
}

TEST_F(MadeReader, PrintsItsOwnDocumentFromAnyFolder) {
    if (!test::PrivateCups::cupsd_installed()) {
        GTEST_SKIP() << test::PrivateCups::NOT_INSTALLED;
    }
    constexpr const char* QUEUE = "made";
    test::PrivateCups cups;
    ASSERT_TRUE(cups.start_with_default_queue(QUEUE)) << cups.error();
    options_.env = {{"CUPS_SERVER", cups.socket_path()}};
    test::e2e::PtySession run(options_);
    ASSERT_TRUE(open_viewer(run));
    run.press(test::e2e::Key::f2);
    // The tab of the source's third line laid out to its 8-column stop, as the viewer shows it.
    EXPECT_TRUE(test::printed_one_job(
        run, cups, QUEUE,
        test::print_job_bytes({"Our own manual", "Second line", "        indented"})));
    ASSERT_TRUE(leave_from_viewer(run));
}

// A reader made from art with bright backgrounds (SGR 104) shows them while its menu is up,
// steady, and the viewer, over whose short page the art stays visible, shows it blinking.
TEST(MadeFromIceArt, ShowsBrightBackgroundsInTheMenuAndBlinkInTheViewer) {
    ScratchDir dir;
    test::make::write_sources(dir);
    dir.write("ice.ans", test::make::MENU_ART + "\x1b[14;30H\x1b[0;1;37;104mBRIGHT\r\n");
    const auto made = qordox_make(dir, "--text doc.txt --menu ice.ans -o reader");
    ASSERT_EQ(made.status, 0) << made.output;
    test::e2e::LaunchOptions options;
    options.program = dir.path("reader").string();
    test::e2e::PtySession run(options);
    // The menu, once the viewer's first line is gone from row 4.
    const auto expect_menu = [&run] {
        ASSERT_TRUE(run.wait_until([&run] {
            return run.screen().row_text(14, 30, 35) == "BRIGHT" &&
                   run.screen().row_text(4, 1, 14) != "Our own manual";
        })) << run.screen().screen_text();
        run.settle();
        EXPECT_EQ(run.screen().row_text(14, 30, 35), "BRIGHT");
        EXPECT_EQ(run.screen().row_attrs(14, 30, 35, true), "9F9F9F9F9F9F");  // on light blue
        EXPECT_EQ(run.screen().row_blink(14, 30, 35), "......");
    };
    expect_menu();
    run.press(test::e2e::Key::enter);
    ASSERT_TRUE(run.wait_for_text("Second line")) << run.screen().screen_text();
    run.settle();
    EXPECT_EQ(run.screen().row_attrs(14, 30, 35), "9F9F9F9F9F9F");  // on blue, blinking
    EXPECT_EQ(run.screen().row_blink(14, 30, 35), "******");
    run.press(test::e2e::Key::escape);
    expect_menu();
}

// A reader made from a text alone shows plain screens of its title, its menu items where the
// menu highlights them, and no word of the built-in reader's maker.
TEST(MadeFromATextAlone, ShowsItsTitleAndNoBrand) {
    ScratchDir dir;
    test::make::write_sources(dir);
    dir.write("Harbour notes.txt", "Harbour notes, first line\n" + test::make::PAGE_TEXT);
    const auto made = qordox_make(dir, "-q --text 'Harbour notes.txt' -o reader");
    ASSERT_EQ(made.status, 0) << made.output;
    test::e2e::LaunchOptions options;
    options.program = dir.path("reader").string();
    test::e2e::PtySession run(options);
    const auto shows_no_brand = [&run](const char* where) {
        const std::string screen = run.screen().screen_text();
        for (const char* word : {"QOR", "Moonwater", "MOONWATER", "DoX"}) {
            EXPECT_EQ(screen.find(word), std::string::npos) << where << ": " << word << "\n"
                                                            << screen;
        }
    };
    ASSERT_TRUE(run.wait_for_text("Save it as text")) << run.screen().screen_text();
    run.settle();
    EXPECT_EQ(run.screen().row_text(7, 34, 46), "Harbour notes");
    EXPECT_EQ(run.screen().row_text(17, 30, 51), "  Read the document   ");
    EXPECT_EQ(run.screen().row_attrs(17, 30, 31), "1F1F");  // chosen: white on blue
    shows_no_brand("menu");
    run.press(test::e2e::Key::enter);
    ASSERT_TRUE(run.wait_for_text("Harbour notes, first line")) << run.screen().screen_text();
    run.press(test::e2e::Key::escape);
    ASSERT_TRUE(run.wait_for_text("Save it as text")) << run.screen().screen_text();
    run.press(test::e2e::Key::escape);
    ASSERT_TRUE(run.wait_for_text("Goodbye.")) << run.screen().screen_text();
    shows_no_brand("exit screen");
    run.type("x");
    ASSERT_TRUE(run.wait_exit());
    EXPECT_EQ(run.exit_status().code, 0);
    EXPECT_EQ(run.screen().row_text(1, 1, 33), "Thanks for reading Harbour notes!");
    shows_no_brand("farewell");
}

// A reader made from a README in Markdown in one command: its heading underlined, its names
// in Latin letters, its links numbered with their addresses, its table drawn and its code
// whole, as the viewer shows them.
// From the menu of a reader titled "Harbour Lights": Esc, the exit screen and a key leave the
// farewell of its title.
void leaves_with_the_harbour_farewell(test::e2e::PtySession& run) {
    run.press(test::e2e::Key::escape);
    ASSERT_TRUE(run.wait_for_text("Goodbye.")) << run.screen().screen_text();
    run.type("x");
    ASSERT_TRUE(run.wait_exit());
    EXPECT_EQ(run.screen().row_text(1, 1, 34), "Thanks for reading Harbour Lights!");
}

TEST(MadeFromMarkdown, ShowsTheReadmeLaidOut) {
    ScratchDir dir;
    std::ifstream in(std::string(DOCUMENT_FIXTURES) + "/README.md", std::ios::binary);
    dir.write("README.md", std::string(std::istreambuf_iterator<char>(in), {}));
    const auto made = qordox_make(dir, "-q --text README.md -o reader");
    ASSERT_EQ(made.status, 0) << made.output;
    test::e2e::LaunchOptions options;
    options.program = dir.path("reader").string();
    test::e2e::PtySession run(options);
    ASSERT_TRUE(run.wait_for_text("Save it as text")) << run.screen().screen_text();
    run.press(test::e2e::Key::enter);
    ASSERT_TRUE(run.wait_for_text("Aleksej Smirnov")) << run.screen().screen_text();
    EXPECT_EQ(run.screen().row_text(4, 1, 15), "Harbour Lights ");
    EXPECT_EQ(run.screen().row_text(5, 1, 14),
              "\xE2\x95\x90\xE2\x95\x90\xE2\x95\x90\xE2\x95\x90\xE2\x95\x90\xE2\x95\x90\xE2\x95"
              "\x90\xE2\x95\x90\xE2\x95\x90\xE2\x95\x90\xE2\x95\x90\xE2\x95\x90\xE2\x95\x90\xE2"
              "\x95\x90");  // ══════════════
    EXPECT_EQ(run.screen().row_text(10, 1, 30), "[1] https://example.org/harbou");
    run.press(test::e2e::Key::page_down);
    ASSERT_TRUE(run.wait_for_text("make -C build")) << run.screen().screen_text();
    const std::string screen = run.screen().screen_text();
    EXPECT_NE(screen.find("cmake -S . -B build -DCMAKE_BUILD_TYPE=Release"), std::string::npos)
        << screen;
    EXPECT_NE(screen.find("\xE2\x94\x82 Aleksej \xE2\x94\x82 writer"), std::string::npos)
        << screen;  // │ Aleksej │ writer
    run.press(test::e2e::Key::escape);
    ASSERT_TRUE(run.wait_for_text("Save it as text")) << run.screen().screen_text();
    leaves_with_the_harbour_farewell(run);
}

// Release notes in code page 437 made into a reader and exported from its menu give back
// their own lines, in code page 437: trailing blanks dropped, the tab laid out, the ^Z and the
// SAUCE record gone.
TEST(MadeFromReleaseNotes, ExportsTheirOwnLines) {
    ScratchDir dir;
    std::ifstream in(std::string(DOCUMENT_FIXTURES) + "/release.nfo", std::ios::binary);
    const std::string nfo(std::istreambuf_iterator<char>(in), {});
    dir.write("release.nfo", nfo);
    const auto made = qordox_make(dir, "-q --text release.nfo -o reader");
    ASSERT_EQ(made.status, 0) << made.output;
    test::e2e::LaunchOptions options;
    options.program = dir.path("reader").string();
    options.cwd = dir.path("").string();
    test::e2e::PtySession run(options);
    ASSERT_TRUE(run.wait_for_text("Save it as text")) << run.screen().screen_text();
    run.press(test::e2e::Key::down);
    run.press(test::e2e::Key::enter);
    ASSERT_TRUE(run.wait_for_text("[ Press any key to continue ]")) << run.screen().screen_text();
    std::istringstream lines(nfo.substr(0, nfo.find('\x1A')));
    std::string expected;
    for (std::string line; std::getline(lines, line);) {
        line.erase(line.find_last_not_of(" \r") + 1);
        if (const std::size_t tab = line.find('\t'); tab != std::string::npos) {
            line.replace(tab, 1, std::string(8 - tab % 8, ' '));
        }
        expected += line + "\r\n";
    }
    EXPECT_EQ(dir.read("ASCII.DOX"), expected);
    run.type(" ");
    ASSERT_TRUE(run.wait_for_text("Save it as text")) << run.screen().screen_text();
    leaves_with_the_harbour_farewell(run);
}

// A reader of a German text takes the text's own letters, typed as UTF-8, in its search field,
// and finds them without case.
TEST(MadeFromAGermanText, FindsNiessenTypedAsUtf8) {
    ScratchDir dir;
    dir.write("gaeste.txt",
              "Die G\xC3\xA4ste\n\nHerr Nie\xC3\x9F"
              "en und Micha\xC3\xAB"
              "l kamen sp\xC3\xA4t.\n");
    const auto made = qordox_make(dir, "-q --text gaeste.txt -o reader");
    ASSERT_EQ(made.status, 0) << made.output;
    test::e2e::LaunchOptions options;
    options.program = dir.path("reader").string();
    test::e2e::PtySession run(options);
    ASSERT_TRUE(run.wait_for_text("Save it as text")) << run.screen().screen_text();
    run.press(test::e2e::Key::enter);
    ASSERT_TRUE(run.wait_for_text("kamen sp\xC3\xA4t")) << run.screen().screen_text();

    run.press(test::e2e::Key::f1);
    ASSERT_TRUE(run.wait_for_text("Enter text string to search for:"))
        << run.screen().screen_text();
    run.type(
        "nie\xC3\x9F"
        "en");
    ASSERT_TRUE(run.wait_until([&run] { return run.screen().cursor().col == 31; }))
        << run.screen().screen_text();
    EXPECT_EQ(run.screen().row_text(12, 25, 31),
              "nie\xC3\x9F"
              "en\xE2\x96\x91");  // nießen░
    run.press(test::e2e::Key::enter);
    ASSERT_TRUE(run.wait_until([&run] { return run.screen().cursor().row == 15; }))
        << run.screen().screen_text();
    run.press(test::e2e::Key::enter);  // case ignored

    // "Herr Nießen" on row 6: columns 6 to 11 in red.
    ASSERT_TRUE(run.wait_for_text("[ SEARCH MODE ]")) << run.screen().screen_text();
    ASSERT_TRUE(run.wait_until([&run] {
        return run.screen().row_attrs(6, 1, 12) == "1E1E1E1E1E4E4E4E4E4E4E1E";
    })) << run.screen().row_attrs(6, 1, 12);
    run.press(test::e2e::Key::escape);
    ASSERT_TRUE(run.wait_for_text("Search F1")) << run.screen().screen_text();
}

}  // namespace
