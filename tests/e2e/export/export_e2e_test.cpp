// The export of a real reader in a pseudo-terminal: from the menu to ASCII.DOX on disk, and
// the fatal stop when ASCII.DOX cannot be created.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/child_process.h"
#include "e2e/pty_harness.h"
#include "e2e/reader_content.h"
#include "e2e/reader_under_test.h"
#include "platform/code_page.h"

namespace {

namespace fs = std::filesystem;

// Screen columns of the menu's labels, and the attribute of the highlighted one.
constexpr int LABEL_COL = 30;
constexpr const char* HIGHLIGHTED = "1F";

std::string file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The file's CR LF lines, shown as UTF-8; a line ended otherwise is reported as such.
std::vector<std::string> crlf_lines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(pc::code_page_437().to_utf8(bytes.substr(start, end - start)));
    }
    if (start != bytes.size()) {
        lines.push_back("(not ended by CR LF) " + bytes.substr(start));
    }
    return lines;
}

std::string whole_screen(const test::e2e::PtySession& run) {
    std::string out = run.screen().screen_text();
    for (int row = 1; row <= 25; ++row) {
        out += run.screen().row_attrs(row) + "\n";
    }
    return out;
}

bool item_highlighted(const test::e2e::PtySession& run, int row) {
    return run.screen().row_attrs(row, LABEL_COL, LABEL_COL) == HIGHLIGHTED;
}

// Waits for the menu, then moves to its second item, the export.
void choose_export(test::e2e::PtySession& run) {
    ASSERT_TRUE(run.wait_until([&] { return item_highlighted(run, 17); }))
        << run.screen().screen_text();
    run.press(test::e2e::Key::down);
    ASSERT_TRUE(run.wait_until([&] { return item_highlighted(run, 18); }))
        << run.screen().screen_text();
    ASSERT_TRUE(run.settle());
}

// A box row: 46 cells, screen columns 18..63.
std::string box_row(const test::e2e::PtySession& run, int row) {
    return run.screen().row_text(row, 18, 63);
}

TEST(ExportEndToEnd, FromTheMenuToTheFileAndBack) {
    test::e2e::PtySession run(test::e2e::reader_options());
    choose_export(run);
    const std::string menu = whole_screen(run);

    run.press(test::e2e::Key::enter);
    ASSERT_TRUE(run.wait_for_text("[ Press any key to continue ]")) << run.screen().screen_text();
    ASSERT_TRUE(run.settle());
    EXPECT_EQ(box_row(run, 11), "   Creating ASCII DoX..." + std::string(22, ' '));
    EXPECT_EQ(box_row(run, 12), std::string(38, ' ') + "100 %   ");
    EXPECT_EQ(run.screen().row_attrs(13, 21, 60), std::string(80, '1'));  // 40 cells of 11
    EXPECT_EQ(box_row(run, 15), "  All done, ASCII.DOX Created in current dir. ");
    EXPECT_EQ(box_row(run, 16), "        [ Press any key to continue ]         ");

    // Every line of the document with CR LF, and the lines of its source text.
    std::string expected;
    for (int i = 0; i < test::e2e::document_lines(); ++i) {
        expected += test::e2e::line_bytes(i) + "\r\n";
    }
    const std::string bytes = file_bytes(run.directory() + "/ASCII.DOX");
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(crlf_lines(bytes), test::e2e::reader_source_lines());

    run.type(" ");
    ASSERT_TRUE(run.wait_until([&] { return whole_screen(run) == menu; }))
        << run.screen().screen_text();
    EXPECT_TRUE(run.running());
}

TEST(ExportEndToEnd, ADirectoryNamedAsciiDoxStopsTheProgram) {
    std::string directory = (fs::temp_directory_path() / "qordox-e2e-export-XXXXXX").string();
    ASSERT_NE(mkdtemp(directory.data()), nullptr);
    fs::create_directory(directory + "/ASCII.DOX");
    {
        test::e2e::LaunchOptions options = test::e2e::reader_options();
        options.cwd = directory;
        test::e2e::PtySession run(options);
        choose_export(run);
        run.press(test::e2e::Key::enter);
        ASSERT_TRUE(run.wait_exit()) << run.screen().screen_text();
        EXPECT_EQ(run.exit_status().code, 255) << run.exit_status().describe();
        EXPECT_TRUE(run.modes().restored()) << run.modes().describe();
        EXPECT_EQ(run.screen().row_text(1),
                  "ERROR: Could not create ASCII.DOX!" + std::string(80 - 34, ' '))
            << run.screen().screen_text();
    }
    EXPECT_TRUE(fs::is_directory(directory + "/ASCII.DOX"));
    EXPECT_EQ(std::distance(fs::directory_iterator(directory), fs::directory_iterator{}), 1);
    fs::remove_all(directory);
}

// An ASCII.DOX that a plain write would reach: the export writes it there and says it is done.
struct ReachableFile {
    const char* name;
    bool as_other_user;  // run by nobody instead of root
    // Prepares the run's directory `dir` and the directory `elsewhere` beside it; gives the
    // path whose bytes must become the export.
    std::function<fs::path(const fs::path& dir, const fs::path& elsewhere)> arrange;
    std::function<void(const fs::path& dir)> check;
};

constexpr uid_t NOBODY = 65534;

TEST(ExportEndToEnd, WritesWhereAPlainWriteWould) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "running the reader as another user needs root";
    }
    const ReachableFile cases[] = {
        {"a symbolic link keeps pointing at its target, which gets the text", false,
         [](const fs::path& dir, const fs::path& elsewhere) {
             std::ofstream(elsewhere / "target.txt") << "old";
             fs::create_symlink("../elsewhere/target.txt", dir / "ASCII.DOX");
             return elsewhere / "target.txt";
         },
         [](const fs::path& dir) {
             EXPECT_EQ(fs::read_symlink(dir / "ASCII.DOX"), "../elsewhere/target.txt");
         }},
        {"the user's own file in a directory the user cannot write", true,
         [](const fs::path& dir, const fs::path&) {
             std::ofstream(dir / "ASCII.DOX") << "old";
             chown((dir / "ASCII.DOX").c_str(), NOBODY, NOBODY);
             return dir / "ASCII.DOX";
         },
         [](const fs::path& dir) {
             struct stat status {};
             stat((dir / "ASCII.DOX").c_str(), &status);
             EXPECT_EQ(status.st_uid, NOBODY);
         }},
    };
    std::string expected;
    for (int i = 0; i < test::e2e::document_lines(); ++i) {
        expected += test::e2e::line_bytes(i) + "\r\n";
    }
    for (const ReachableFile& c : cases) {
        SCOPED_TRACE(c.name);
        std::string root = (fs::temp_directory_path() / "qordox-e2e-reach-XXXXXX").string();
        ASSERT_NE(mkdtemp(root.data()), nullptr);
        chmod(root.c_str(), 0755);
        const fs::path dir = fs::path(root) / "run";
        const fs::path elsewhere = fs::path(root) / "elsewhere";
        fs::create_directory(dir);
        fs::create_directory(elsewhere);
        const fs::path written = c.arrange(dir, elsewhere);
        {
            test::e2e::LaunchOptions options = test::e2e::reader_options();
            options.cwd = dir.string();
            if (c.as_other_user) {
                // The reader itself is copied where that user may run it.
                fs::copy_file(options.program, fs::path(root) / "reader");
                options.args = {"--reuid=65534", "--regid=65534", "--clear-groups"};
                for (const std::string& word : test::e2e::on_this_machine({root + "/reader"})) {
                    options.args.push_back(word);
                }
                options.program = "/usr/bin/setpriv";
            }
            test::e2e::PtySession run(options);
            choose_export(run);
            run.press(test::e2e::Key::enter);
            ASSERT_TRUE(run.wait_for_text("[ Press any key to continue ]"))
                << run.screen().screen_text();
            EXPECT_EQ(box_row(run, 15), "  All done, ASCII.DOX Created in current dir. ");
            run.type(" ");
        }
        EXPECT_EQ(file_bytes(written.string()), expected);
        c.check(dir);
        fs::remove_all(root);
    }
}

}  // namespace
