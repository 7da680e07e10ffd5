// The real qordox's command line: --help and --version answer on standard output, anything
// else is an error with status 2, and none of them takes the terminal. --version tells why
// printing cannot work when libcups cannot be loaded, and printing then reads as not ready.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/faults/fault_run.h"
#include "e2e/pty_harness.h"
#include "install/program_output.h"
#include "platform/cups/private_cups.h"

namespace test::install {
namespace {

namespace fs = std::filesystem;

// Expected errors are compared whole, so the newline at its end counts too.
constexpr const char* HINT = "Try 'qordox --help' for more information.\n";

// An empty out_starts means that standard output must stay empty, not that anything may stand
// there.
struct ArgumentCase {
    const char* name;
    std::vector<std::string> args;
    int status;
    std::string out_starts;  // standard output begins with this
    std::string err;         // standard error, whole
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name in messages instead
// of the raw bytes of the struct.
void PrintTo(const ArgumentCase& c, std::ostream* os) {
    *os << c.name;
}

// The mixed cases fix the order of judgement: after --help or --version, whatever follows is an
// unexpected argument, even --bogus, and the answer is withheld, so standard output stays empty.
// --he shows that an unambiguous beginning of a long option is enough.
const ArgumentCase ARGUMENT_CASES[] = {
    {"help", {"--help"}, 0, "Usage: qordox [OPTION]\n", ""},
    {"help_abbreviated", {"--he"}, 0, "Usage: qordox [OPTION]\n", ""},
    {"version",
     {"--version"},
     0,
     "qordox " PROJECT_VERSION "\nPrinting support: libcups.so.2 loaded\n",
     ""},
    {"unknown_option",
     {"--frobnicate"},
     2,
     "",
     std::string("qordox: unrecognized option '--frobnicate'\n") + HINT},
    {"short_option", {"-h"}, 2, "", std::string("qordox: invalid option -- 'h'\n") + HINT},
    {"option_with_a_value",
     {"--help=all"},
     2,
     "",
     std::string("qordox: option '--help' doesn't allow an argument\n") + HINT},
    {"stray_argument",
     {"README"},
     2,
     "",
     std::string("qordox: unexpected argument 'README'\n") + HINT},
    {"argument_after_the_options",
     {"--", "-x"},
     2,
     "",
     std::string("qordox: unexpected argument '-x'\n") + HINT},
    {"empty_argument", {""}, 2, "", std::string("qordox: unexpected argument ''\n") + HINT},
    {"help_then_an_argument",
     {"--help", "extra"},
     2,
     "",
     std::string("qordox: unexpected argument 'extra'\n") + HINT},
    {"version_then_an_option",
     {"--version", "--bogus"},
     2,
     "",
     std::string("qordox: unexpected argument '--bogus'\n") + HINT},
};

// Only the TEST_P cases use this fixture, and they run under the suite name Cases/Arguments. The
// plain TESTs named Arguments below form a suite of their own and take no parameter.
class Arguments : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(Arguments, AnswerAsPromised) {
    const ArgumentCase& c = GetParam();
    std::vector<std::string> argv{QX_QORDOX_BINARY};
    // Each argument stays its own element with no shell between, so the empty argument and the one
    // with = arrive exactly as written.
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const ProgramOutput run = run_program(argv);
    EXPECT_EQ(run.status, c.status) << run.err;
    // substr clips to the output's length, so output shorter than the prefix fails the comparison
    // instead of throwing. An empty prefix matches any output, hence the separate check below.
    EXPECT_EQ(run.out.substr(0, c.out_starts.size()), c.out_starts);
    if (c.out_starts.empty()) {
        EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(run.err, c.err);
}

INSTANTIATE_TEST_SUITE_P(Cases, Arguments, ::testing::ValuesIn(ARGUMENT_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Arguments, AnAnswerThatCannotBeWrittenIsAFailure) {
    for (const char* option : {"--help", "--version"}) {
        // The shell is there only for the redirection: every write to /dev/full fails with ENOSPC.
        // Through exec the program takes the shell's place, so the status and the message are its
        // own.
        const std::string command =
            std::string("exec ") + QX_QORDOX_BINARY + " " + option + " >/dev/full";
        const ProgramOutput run = run_program({"/bin/sh", "-c", command});
        EXPECT_EQ(run.status, 1) << option;
        EXPECT_EQ(run.err, "qordox: write error: No space left on device\n") << option;
    }
}

// A reader made from qordox under another name speaks under that name.
TEST(Arguments, UseTheNameTheProgramWasRunBy) {
    const fs::path dir = fs::temp_directory_path() / ("qordox-name-" + std::to_string(getpid()));
    fs::create_directories(dir);
    // The link changes only the name the program is started by; the binary behind it is the same
    // one.
    fs::create_symlink(QX_QORDOX_BINARY, dir / "myreader");
    const ProgramOutput help = run_program({(dir / "myreader").string(), "--help"});
    const ProgramOutput version = run_program({(dir / "myreader").string(), "--version"});
    const ProgramOutput bad = run_program({(dir / "myreader").string(), "--bad"});
    // All runs finish before the directory goes, since each starts the program through the link;
    // the results are judged after that.
    const e2e::DetachedRun alone = e2e::run_without_terminal((dir / "myreader").string());
    e2e::LaunchOptions small;
    small.program = (dir / "myreader").string();
    // Both sides are below the 80x25 that the notice asks for.
    small.cols = 60;
    small.rows = 20;
    bool small_notice = false;
    {
        // The block ends the session's lifetime before remove_all deletes the link it was started
        // from.
        e2e::PtySession run(small);
        small_notice = run.wait_for_text("myreader needs a terminal of at least 80x25");
    }
    fs::remove_all(dir);
    EXPECT_EQ(help.out.substr(0, 24), "Usage: myreader [OPTION]");
    // rfind with position 0 can match only at the very start, so a result of 0 means "begins
    // with". The text stops at the P of the printing line, so this holds whether or not libcups
    // loads.
    EXPECT_EQ(version.out.rfind("myreader (qordox) " PROJECT_VERSION "\nP", 0), 0u) << version.out;
    EXPECT_EQ(bad.err,
              "myreader: unrecognized option '--bad'\n"
              "Try 'myreader --help' for more information.\n");
    EXPECT_EQ(alone.stderr_text.rfind("myreader: no terminal", 0), 0u) << alone.stderr_text;
    EXPECT_TRUE(small_notice) << "the small terminal's notice";
}

// In a terminal: the error, status 2, and the terminal never taken (no alternate screen).
TEST(Arguments, ABadArgumentNeverTakesTheTerminal) {
    e2e::LaunchOptions options;
    options.args = {"--frobnicate"};
    e2e::PtySession run(options);
    // The exit status and the restored modes mean something only once the program has ended, so a
    // run that hangs stops the test here.
    ASSERT_TRUE(run.wait_exit());
    EXPECT_EQ(run.exit_status().describe(), "exit 2");
    EXPECT_NE(run.output().find("unrecognized option '--frobnicate'"), std::string::npos);
    // This sequence switches an xterm-like terminal to its alternate screen; its absence from the
    // raw output shows that the screen was left alone.
    EXPECT_EQ(run.output().find("\x1b[?1049h"), std::string::npos) << "alternate screen";
    EXPECT_TRUE(run.modes().restored()) << run.modes().describe();
}

// A directory whose libcups.so.2 is not a library, searched first through LD_LIBRARY_PATH.
class BrokenCups : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(dir_);
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before any program starts. The size matters as well: with a file too short for an ELF
        // header the loader gives a different reason.
        std::ofstream(dir_ / "libcups.so.2") << std::string(4096, 'x');  // no ELF header
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::pair<std::string, std::string> library_path() const {
        return {"LD_LIBRARY_PATH", dir_.string()};
    }
    fs::path dir_ = fs::temp_directory_path() / ("qordox-cups-" + std::to_string(getpid()));
};

TEST_F(BrokenCups, VersionTellsTheLoadersReason) {
    const ProgramOutput run = run_program({QX_QORDOX_BINARY, "--version"}, {library_path()});
    EXPECT_EQ(run.status, 0);
    // The reason names the full path, which proves that the loader picked this file and not the
    // system's library. The missing library is no error for --version, so the status above is
    // still 0.
    const std::string reason = "Printing support: unavailable (" +
                               (dir_ / "libcups.so.2").string() + ": invalid ELF header)\n";
    EXPECT_NE(run.out.find(reason), std::string::npos) << run.out;
}

TEST_F(BrokenCups, PrintingReadsAsNotReadyWithAReadyPrinter) {
    if (!test::PrivateCups::cupsd_installed()) {
        GTEST_SKIP() << test::PrivateCups::NOT_INSTALLED;
    }
    test::PrivateCups cups;
    // The queue is real and ready, so the message box awaited below cannot be put down to a
    // missing printer.
    ASSERT_TRUE(cups.start_with_default_queue("ready")) << cups.error();
    e2e::LaunchOptions options;
    options.env = {library_path(), {"CUPS_SERVER", cups.socket_path()}};
    e2e::PtySession run(options);
    ASSERT_TRUE(faults::reach(run, faults::Place::viewer));
    run.press(e2e::Key::f2);
    EXPECT_TRUE(faults::reach_message_box_from_viewer(run));
    // The scheduler is asked as well: a message box alone would not show that no job was sent.
    EXPECT_EQ(cups.jobs_of("ready"), 0);
    EXPECT_TRUE(faults::viewer_answers_then_ends(run));
}

}  // namespace
}  // namespace test::install
