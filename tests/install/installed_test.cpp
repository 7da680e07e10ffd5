// qordox and qordox-make as installed, in each installed tree (the extracted package, a prefix
// install), with nothing of the build beside them: the command line answers, the program runs
// in a pseudo-terminal through menu and viewer and prints to a private CUPS scheduler, the
// manual pages render, and qordox-make makes a reader from the installed examples that runs.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/faults/fault_run.h"
#include "e2e/pty_harness.h"
#include "e2e/reader_content.h"
#include "install/installed_trees.h"
#include "install/program_output.h"
#include "platform/cups/printed_job.h"
#include "platform/cups/private_cups.h"

namespace test::install {
namespace {

namespace fs = std::filesystem;

constexpr const char* QUEUE = "installed";

// The whole document as the printer gets it.
std::string complete_job() {
    // Built from the same line source the end-to-end tests use, in document order, so the expected
    // job follows the document when its text changes.
    std::vector<std::string> lines;
    for (int k = 0; k < e2e::document_lines(); ++k) {
        lines.push_back(e2e::line_bytes(k));
    }
    return test::print_job_bytes(lines);
}

// Runs every test once for each installed tree. The helpers turn a bare name into a path under
// that tree's prefix, so that no test picks up a file from the build by mistake.
class Installed : public ::testing::TestWithParam<InstalledTree> {
  protected:
    std::string program(const char* name) const { return (GetParam().prefix / "bin" / name); }
    fs::path doc(const char* name) const { return GetParam().prefix / "share/doc/qordox" / name; }
    std::string manual_page(const char* name) const {
        const fs::path page = GetParam().prefix / "share/man/man1" / name;
        // In the extracted package qordox.1 becomes share/man/man1/qordox.1.gz; in the prefix
        // install the name stays as it is.
        return GetParam().policy_compressed ? page.string() + ".gz" : page.string();
    }
    // A directory of the test's own, removed afterwards.
    fs::path scratch(const std::string& name) {
        // Only the latest directory is remembered for removal, so a test may call this once. The
        // tree's name and the process id keep runs apart.
        scratch_ = fs::temp_directory_path() /
                   ("qordox-installed-" + name + "-" + std::to_string(getpid()));
        // A process id can come round again, so leftovers of an earlier run that was cut short are
        // cleared first.
        fs::remove_all(scratch_);
        fs::create_directories(scratch_);
        return scratch_;
    }
    // GoogleTest calls this after a failed ASSERT too, so the directory goes either way; the path
    // is empty in tests that never asked for one.
    void TearDown() override {
        if (!scratch_.empty()) {
            fs::remove_all(scratch_);
        }
    }

  private:
    fs::path scratch_;
};

TEST_P(Installed, HoldsItsFiles) {
    const fs::path& prefix = GetParam().prefix;
    for (const char* name : {"qordox", "qordox-make"}) {
        const fs::path path = prefix / "bin" / name;
        // The whole mode is compared, so an extra bit such as setuid fails as well as a missing
        // one. A file that does not exist has unknown permissions and fails here without throwing.
        EXPECT_EQ(fs::status(path).permissions(), fs::perms(0755)) << path;
    }
    for (const std::string& page : {manual_page("qordox.1"), manual_page("qordox-make.1")}) {
        EXPECT_TRUE(fs::is_regular_file(page)) << page;
    }
    // The package renames the changelog besides compressing it; the other documents keep the same
    // names in both trees.
    const char* changelog = GetParam().policy_compressed ? "changelog.Debian.gz" : "changelog";
    for (const char* name : {"README.md", "copyright", changelog, "examples/sample.txt",
                             "examples/menu.ans", "examples/exit.ans"}) {
        EXPECT_EQ(fs::status(doc(name)).permissions(), fs::perms(0644)) << doc(name);
    }
    EXPECT_TRUE(fs::is_regular_file(prefix / "share/cmake/qordox/QordoxReader.cmake"));
}

TEST_P(Installed, AnswersItsCommandLine) {
    const ProgramOutput help = run_program({program("qordox"), "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: qordox [OPTION]\n", 0), 0u) << help.out;
    const ProgramOutput version = run_program({program("qordox"), "--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(
        version.out.rfind("qordox " PROJECT_VERSION "\nPrinting support: libcups.so.2 loaded\n", 0),
        0u)
        << version.out;
    const ProgramOutput bad = run_program({program("qordox"), "--frobnicate"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err,
              "qordox: unrecognized option '--frobnicate'\n"
              "Try 'qordox --help' for more information.\n");
    const ProgramOutput make_version = run_program({program("qordox-make"), "--version"});
    EXPECT_EQ(make_version.status, 0);
    EXPECT_EQ(make_version.out, "qordox-make " PROJECT_VERSION "\n");
    const ProgramOutput make_bad = run_program({program("qordox-make"), "--frobnicate"});
    EXPECT_EQ(make_bad.status, 2);
    // Only the hint is looked for here, while qordox's own error above is compared whole.
    EXPECT_NE(make_bad.err.find("Try 'qordox-make --help'"), std::string::npos) << make_bad.err;
}

// The README says what the reader needs to run: the C library, terminfo and zlib (libcups is
// loaded only when printing is asked for). Any other library it needed would make that untrue.
TEST_P(Installed, TheReaderNeedsOnlyTheLibrariesTheReadmeNames) {
    // readelf -d lists the direct dependencies, one "Shared library: [name]" for each. A library
    // opened at run time, as libcups is, does not appear among them.
    const ProgramOutput dynamic = run_program({"/usr/bin/readelf", "-d", program("qordox")});
    ASSERT_EQ(dynamic.status, 0) << dynamic.err;
    // The C library and its loader (ld-linux-*, which the unwinder asks directly), terminfo
    // and zlib.
    const std::vector<std::string> named = {"libc.so.6", "libtinfo.so.6", "libz.so.1"};
    const std::string marker = "Shared library: [";
    for (std::size_t at = dynamic.out.find(marker); at != std::string::npos;
         at = dynamic.out.find(marker, at + 1)) {
        // The marker is 17 characters long, so in "Shared library: [libz.so.1]" the name starts 17
        // after the match and runs up to the bracket: libz.so.1.
        const std::size_t start = at + marker.size();
        const std::string library = dynamic.out.substr(start, dynamic.out.find(']', start) - start);
        EXPECT_TRUE(library.starts_with("ld-linux") ||
                    std::find(named.begin(), named.end(), library) != named.end())
            << "the reader needs " << library << ", which the README does not name";
    }
}

TEST_P(Installed, ShowsTheMenuAndTheViewerAndPrints) {
    if (!test::PrivateCups::cupsd_installed()) {
        GTEST_SKIP() << test::PrivateCups::NOT_INSTALLED;
    }
    test::PrivateCups cups;
    // The scheduler must be up before the program starts, because its socket path goes into the
    // program's environment.
    ASSERT_TRUE(cups.start_with_default_queue(QUEUE)) << cups.error();
    e2e::LaunchOptions options;
    options.program = program("qordox");
    options.env = {{"CUPS_SERVER", cups.socket_path()}};
    e2e::PtySession run(options);
    ASSERT_TRUE(faults::reach(run, faults::Place::viewer));
    run.press(e2e::Key::f2);
    // The expected bytes are the complete document, so a job that is cut short does not pass.
    EXPECT_TRUE(test::printed_one_job(run, cups, QUEUE, complete_job()));
    EXPECT_TRUE(faults::viewer_answers_then_ends(run));
}

TEST_P(Installed, ManualPagesRender) {
    for (const char* page : {"qordox.1", "qordox-make.1"}) {
        // With -l man reads the given file itself, so a page of the same name installed on the
        // machine cannot stand in for it.
        const ProgramOutput run = run_program({"/usr/bin/man", "-l", manual_page(page)});
        EXPECT_EQ(run.status, 0) << page << run.err;
        // The heading has to stand alone on its line as plain text, so a page that comes out
        // unformatted, with its macros showing, does not match.
        EXPECT_NE(run.out.find("\nEXIT STATUS\n"), std::string::npos) << page;
    }
}

TEST_P(Installed, QordoxMakeMakesAReaderFromTheExamples) {
    const fs::path dir = scratch(GetParam().name);
    const ProgramOutput make =
        run_program({program("qordox-make"), "--text", doc("examples/sample.txt"), "--menu",
                     doc("examples/menu.ans"), "--exit", doc("examples/exit.ans"), "--farewell",
                     "|14Made from the examples", "-o", dir / "myreader"});
    // Without a made reader there is nothing to start, so the test ends here with the tool's own
    // error text.
    ASSERT_EQ(make.status, 0) << make.err;

    // The usual launch options are kept and only the program is exchanged, so the new reader runs
    // under the same conditions as qordox.
    e2e::LaunchOptions options = faults::qordox_options();
    options.program = dir / "myreader";
    e2e::PtySession run(options);
    ASSERT_TRUE(faults::reach(run, faults::Place::menu));
    run.press(e2e::Key::enter);
    // This text comes from the sample document, so it shows that the reader carries the given text
    // and not the built-in one.
    EXPECT_TRUE(run.wait_for_text("A SAMPLE DOCUMENT FOR A READER OF YOUR OWN"))
        << run.screen().screen_text();
    faults::leave_by_escape(run);
    ASSERT_TRUE(run.wait_exit());
    EXPECT_EQ(run.exit_status().describe(), "exit 0");
    // Read after the exit, so the farewell must still be on the screen when the program is gone.
    // The search leaves out the |14 that precedes the words in the argument.
    EXPECT_NE(run.screen().screen_text().find("Made from the examples"), std::string::npos)
        << run.screen().screen_text();
}

// The tree's name becomes the last part of the test's name, as in
// Trees/Installed.HoldsItsFiles/prefix_install, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Trees, Installed, ::testing::ValuesIn(INSTALLED_TREES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace test::install
