#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "qordox_make/options.h"

namespace {

using qordox_make::Mode;
using qordox_make::parse_options;
using qordox_make::ParsedOptions;

ParsedOptions parse(std::vector<const char*> args) {
    args.insert(args.begin(), "qordox-make");
    return parse_options(static_cast<int>(args.size()), args.data());
}

struct UsageCase {
    std::vector<const char*> args;
    std::string error;
};

class OptionsRefused : public ::testing::TestWithParam<UsageCase> {};

TEST_P(OptionsRefused, WithOneLine) {
    EXPECT_EQ(parse(GetParam().args).error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Usage, OptionsRefused,
    ::testing::Values(
        UsageCase{{}, "no output: give -o OUT"},
        UsageCase{{"--text", "a.txt"}, "no output: give -o OUT"},
        UsageCase{{"-o", "out"},
                  "nothing to make: give --text, --menu, --exit, --farewell or --title"},
        UsageCase{{"--text"}, "option '--text' needs a value"},
        UsageCase{{"--text", "a", "--text", "b", "-o", "x"}, "option '--text' given twice"},
        UsageCase{{"--txt", "a"}, "unknown option '--txt'; did you mean --text?"},
        UsageCase{{"--wrpa"}, "unknown option '--wrpa'; did you mean --wrap?"},
        UsageCase{{"-wrap"}, "unknown option '-wrap'; did you mean --wrap?"},
        UsageCase{{"--exi", "e"}, "unknown option '--exi'; did you mean --exit?"},
        UsageCase{{"--te", "a"}, "unknown option '--te'"},  // --text or --template
        UsageCase{{"--bogus"}, "unknown option '--bogus'"},
        UsageCase{{"--text", "-", "--exit", "-", "-o", "x"},
                  "only one input can be read from standard input ('-')"},
        UsageCase{{"--name", "guide", "--text", "a", "-o", "x"},
                  "'--name' names the readers of '--target all'"},
        UsageCase{{"--target", "all", "--name", "a/b", "-o", "x"},
                  "option '--name' needs a plain file name, not 'a/b'"},
        UsageCase{{"--target", "all", "--name", "", "-o", "x"},
                  "option '--name' needs a plain file name, not ''"},
        UsageCase{{"--text", "a", "-o", "x", "--output", "y"}, "option '--output' given twice"},
        UsageCase{{"a.txt"}, "unexpected argument 'a.txt'"},
        UsageCase{{"--check"},
                  "nothing to check: give --text, --menu, --exit, --farewell or --title"},
        UsageCase{{"--check", "--text", "a", "-o", "x"},
                  "'-o' goes with making a reader, not with '--check'"},
        UsageCase{{"--check", "--text", "a", "--template", "q"},
                  "'--check' checks the inputs alone and takes no '--template'"},
        UsageCase{{"--extract", "dir"},
                  "option '--extract' needs two values, the directory to write and the reader to "
                  "take apart: --extract DIR READER"},
        UsageCase{{"--extract"},
                  "option '--extract' needs two values, the directory to write and the reader to "
                  "take apart: --extract DIR READER"},
        UsageCase{{"--text", "a", "-o", ""}, "option '-o' needs a file name, and '' is empty"},
        UsageCase{{"--text", "", "-o", "x"}, "option '--text' needs a file name, and '' is empty"},
        UsageCase{{"--extract", "dir", ""},
                  "option '--extract' needs a file name, and '' is empty"},
        UsageCase{{"--wrap", "--menu", "m.ans", "-o", "x"},
                  "'--wrap' is about the document: give --text too"},
        UsageCase{{"--text", "a", "--strict", "--strict", "-o", "x"},
                  "option '--strict' given twice"},
        UsageCase{{"--cut", "--menu", "m.ans", "-o", "x"},
                  "'--cut' is about the document: give --text too"},
        UsageCase{{"--no-markdown", "--check", "--title", "t"},
                  "'--no-markdown' is about the document: give --text too"},
        UsageCase{{"--text", "a", "--wrap", "--cut", "-o", "x"},
                  "options '--wrap' and '--cut' do not go together"},
        UsageCase{{"--text", "a", "--encoding", "latin1", "-o", "x"},
                  "unknown encoding 'latin1': give utf-8 or cpN, N the reader's code page"},
        UsageCase{{"--text", "a", "--encoding", "cp999", "-o", "x"},
                  "unknown encoding 'cp999': give utf-8 or cpN, N the reader's code page"},
        UsageCase{{"--text", "a", "--code-page", "1251", "-o", "x"},
                  "unknown code page '1251': give 437, 737, 850, 852, 855, 857, 860, 861, 862, "
                  "863, 865, 866 or 869"},
        UsageCase{{"--text", "a", "--code-page", "+866", "-o", "x"},
                  "unknown code page '+866': give 437, 737, 850, 852, 855, 857, 860, 861, 862, "
                  "863, 865, 866 or 869"},
        UsageCase{{"--text", "a", "--code-page", "866", "--code-page", "852", "-o", "x"},
                  "option '--code-page' given twice"},
        UsageCase{{"--text", "a", "--markdown", "--no-markdown", "-o", "x"},
                  "options '--markdown' and '--no-markdown' do not go together"},
        UsageCase{{"--extract", "dir", "reader", "--text", "a"},
                  "'--extract' takes only DIR and READER"},
        UsageCase{{"--check", "--preview", "dir"},
                  "options '--check' and '--preview' do not go together"},
        UsageCase{{"--web"}, "no output: give -o OUT"},
        UsageCase{{"--web", "--web", "-o", "r.html"}, "option '--web' given twice"},
        UsageCase{{"--check", "--web", "--text", "a"},
                  "'--web' goes with making a reader, not with '--check'"},
        UsageCase{{"--target", "macos", "--text", "a", "-o", "x"},
                  "unknown target 'macos': give linux-x86_64, linux-arm64, windows-x86_64, web or "
                  "all"},
        UsageCase{{"--target", "all"}, "no output: give -o DIR"},
        UsageCase{{"--target", "all", "--template", "q", "-o", "d"},
                  "'--target all' makes each reader from its target's template and takes no "
                  "'--template'"},
        UsageCase{{"--web", "--target", "linux-arm64", "-o", "x"},
                  "'--web' and '--target linux-arm64' do not go together"},
        UsageCase{{"--check", "--target", "linux-arm64", "--text", "a"},
                  "'--target' goes with making a reader, not with '--check'"},
        UsageCase{{"--menu-from", "3", "--exit", "e.ans", "-o", "x"},
                  "'--menu-from' goes with '--menu'"},
        UsageCase{{"--exit", "e.ans", "--exit-from", "0", "-o", "x"},
                  "option '--exit-from' needs a row number from 1 to 10000, not '0'"},
        UsageCase{{"--exit", "e.ans", "--exit-from", "2x", "-o", "x"},
                  "option '--exit-from' needs a row number from 1 to 10000, not '2x'"},
        UsageCase{{"--menu", "m.ans", "--menu-from", "99999", "-o", "x"},
                  "option '--menu-from' needs a row number from 1 to 10000, not '99999'"},
        UsageCase{{"--menu", "m.ans", "--menu-from", "2", "--menu-from", "3", "-o", "x"},
                  "option '--menu-from' given twice"}));

TEST(Options, ReadsTheTarget) {
    const ParsedOptions all = parse({"--target", "all", "-o", "dir"});  // the templates' own
    ASSERT_TRUE(all.ok()) << all.error;
    EXPECT_EQ(all.options.target, "all");
    const ParsedOptions web = parse({"--target", "web", "--text", "t", "-o", "r.html"});
    ASSERT_TRUE(web.ok()) << web.error;
    EXPECT_TRUE(web.options.web);
    const ParsedOptions arm = parse({"--target", "linux-arm64", "--text", "t", "-o", "r"});
    ASSERT_TRUE(arm.ok()) << arm.error;
    EXPECT_EQ(arm.options.target, "linux-arm64");
    EXPECT_FALSE(arm.options.web);
}

TEST(Options, ReadsEveryMode) {
    const ParsedOptions make =
        parse({"--text", "t", "--menu", "m.ans", "--exit", "e.ans", "--farewell", "|14Bye",
               "--title", "Tide tables", "--template", "q", "-o", "out"});
    ASSERT_TRUE(make.ok()) << make.error;
    EXPECT_EQ(make.options.mode, Mode::make);
    EXPECT_EQ(make.options.inputs.text, "t");
    EXPECT_EQ(make.options.inputs.menu, "m.ans");
    EXPECT_EQ(make.options.inputs.exit, "e.ans");
    EXPECT_EQ(make.options.inputs.farewell, "|14Bye");
    EXPECT_EQ(make.options.inputs.title, "Tide tables");
    EXPECT_EQ(make.options.template_path, "q");
    EXPECT_EQ(make.options.output, "out");
    const ParsedOptions window = parse({"--menu", "m.ans", "--menu-from", "26", "--exit", "e.ans",
                                        "--exit-from", "10000", "-o", "out"});
    ASSERT_TRUE(window.ok()) << window.error;
    EXPECT_EQ(window.options.inputs.menu_from, 26);
    EXPECT_EQ(window.options.inputs.exit_from, 10000);

    const ParsedOptions extract = parse({"--extract", "dir", "reader"});
    ASSERT_TRUE(extract.ok()) << extract.error;
    EXPECT_EQ(extract.options.mode, Mode::extract);
    EXPECT_EQ(extract.options.directory, "dir");
    EXPECT_EQ(extract.options.reader, "reader");

    const ParsedOptions preview = parse({"--preview", "dir"});
    ASSERT_TRUE(preview.ok()) << preview.error;
    EXPECT_EQ(preview.options.mode, Mode::preview);
    EXPECT_FALSE(preview.options.inputs.any());

    // A web reader may keep all of the template's content.
    const ParsedOptions web = parse({"--web", "-o", "reader.html"});
    ASSERT_TRUE(web.ok()) << web.error;
    EXPECT_EQ(web.options.mode, Mode::make);
    EXPECT_TRUE(web.options.web);
    EXPECT_FALSE(make.options.web);

    const ParsedOptions document = parse({"--check", "--text", "t", "--wrap", "--strict"});
    ASSERT_TRUE(document.ok()) << document.error;
    EXPECT_TRUE(document.options.inputs.wrap);
    EXPECT_TRUE(document.options.inputs.strict);
    EXPECT_FALSE(make.options.inputs.wrap || make.options.inputs.strict);

    const ParsedOptions read_as =
        parse({"--check", "--text", "t.md", "--cut", "--encoding=cp437", "--no-markdown"});
    ASSERT_TRUE(read_as.ok()) << read_as.error;
    EXPECT_TRUE(read_as.options.inputs.cut);
    EXPECT_EQ(read_as.options.inputs.encoding, qordox_make::TextEncoding::code_page);
    EXPECT_EQ(read_as.options.inputs.encoding_page, 437);
    const ParsedOptions paged =
        parse({"--check", "--text", "t", "--code-page=866", "--encoding", "cp866"});
    ASSERT_TRUE(paged.ok()) << paged.error;
    EXPECT_EQ(paged.options.inputs.code_page, 866);
    EXPECT_EQ(paged.options.inputs.encoding_page, 866);
    EXPECT_FALSE(make.options.inputs.code_page.has_value());
    EXPECT_EQ(read_as.options.inputs.markdown, false);
    EXPECT_EQ(make.options.inputs.encoding, qordox_make::TextEncoding::automatic);
    EXPECT_FALSE(make.options.inputs.markdown.has_value());

    EXPECT_EQ(parse({"--check", "--farewell", ""}).options.mode, Mode::check);
    EXPECT_EQ(parse({"--help"}).options.mode, Mode::help);
    EXPECT_EQ(parse({"--version"}).options.mode, Mode::version);
    EXPECT_EQ(parse({"-h"}).options.mode, Mode::help);
    EXPECT_EQ(parse({"-V"}).options.mode, Mode::version);
    const ParsedOptions long_forms = parse({"--text", "-", "--output=out", "--quiet"});
    ASSERT_TRUE(long_forms.ok()) << long_forms.error;
    EXPECT_EQ(long_forms.options.inputs.text, "-");
    EXPECT_EQ(long_forms.options.output, "out");
    EXPECT_TRUE(long_forms.options.quiet);
    EXPECT_FALSE(make.options.quiet);
}

}  // namespace

// The usage, the reader and the manual page all come from one option table: each option the
// table holds is described once in the usage, within 80 columns, and in qordox-make(1).
TEST(OptionTable, EveryOptionIsInTheUsageAndTheManualPage) {
    const std::string usage = qordox_make::usage_text();
    std::ifstream manual_file(QORDOX_MAKE_MANUAL);
    const std::string manual((std::istreambuf_iterator<char>(manual_file)),
                             std::istreambuf_iterator<char>());
    ASSERT_FALSE(manual.empty()) << QORDOX_MAKE_MANUAL;
    for (const std::string& name : qordox_make::option_names()) {
        if (name.starts_with("--")) {  // a long name begins its row
            const std::string described = "\n  " + name;
            const std::size_t at = usage.find(described);
            EXPECT_NE(at, std::string::npos) << name;
            EXPECT_EQ(usage.find(described + " ", at + 1), std::string::npos) << name;
        } else {
            EXPECT_NE(usage.find(", " + name), std::string::npos) << name;
        }
        std::string roff_name;  // "\-\-text", as the page spells it
        for (const char c : name) {
            roff_name += c == '-' ? std::string("\\-") : std::string(1, c);
        }
        EXPECT_NE(manual.find(roff_name), std::string::npos) << name << " is not in the manual";
    }
    std::istringstream lines(usage);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(line.size(), 80u) << line;
    }
}

// The usage names what the inputs take (every art format, the farewell's code 16) and what
// --extract may write.
TEST(OptionTable, UsageNamesTheArtFormatsTheFarewellCodesAndTheExtractedFiles) {
    const std::string usage = qordox_make::usage_text();
    for (const char* taken : {"XBin", "BinaryText", "ArtWorx", "iCE Draw", "TundraDraw", "PCBoard",
                              "Avatar", "16 blinking black", "menu.xb"}) {
        EXPECT_NE(usage.find(taken), std::string::npos) << taken;
    }
}
