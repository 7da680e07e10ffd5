// qordox-make --target as a person runs it from an installed tree: qordox and qordox-make in
// bin/, the other machines' templates in lib/qordox/templates/ and the browser build's page in
// share/qordox/web/. The templates stand in for the cross-built readers: programs built by the
// cross compilers with the built-in content block in its section.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "art_format_fixtures.h"
#include "data/content_block_format.h"
#include "installed_tree.h"
#include "make_run.h"
#include "qordox_make/program_section.h"
#include "qordox_make/web_page.h"
#include "support/file_bytes.h"
#include "tool_run.h"

namespace {

namespace fs = std::filesystem;
using test::make::installed_make;
using test::tools::ScratchDir;

// A document that extracts again as it is (no tabs to lay out).
// A full page, so that the runs warn of nothing.
const std::string TEXT = "Made for every machine\nSecond line\n" + std::string(20, '\n');

// An installed tree in `dir`/tree, with the sources of make_run.h in `dir` and TEXT as doc.txt.
void install_tree(const ScratchDir& dir) {
    test::make::write_sources(dir);
    dir.write("doc.txt", TEXT);
    test::make::write_installed_tree(dir);
}

// The machine a made reader is for, by its section; "" when it has no sound one.
std::string target_of(const fs::path& reader) {
    const qordox_make::SectionPlace place =
        qordox_make::find_section(test::file_bytes(reader.string()), QORDOX_CONTENT_SECTION);
    return place.ok() ? place.target : "";
}

// The document extracted from `reader` again.
std::string extracted_text(const ScratchDir& dir, const fs::path& reader) {
    fs::remove_all(dir.path("again"));
    const auto run = installed_make(dir, "--extract again '" + reader.string() + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    return dir.read("again/document.txt");
}

TEST(Target, AllWritesEachMachinesReaderAndThePageOfTheSameText) {
    ScratchDir dir;
    install_tree(dir);
    const auto run = installed_make(dir, "--target all --text doc.txt --menu menu.ans -o manual/");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<std::pair<std::string, std::string>> readers = {
        {"manual-linux-x86_64", "linux-x86_64"},
        {"manual-linux-arm64", "linux-arm64"},
        {"manual-windows-x86_64.exe", "windows-x86_64"},
    };
    for (const auto& [name, target] : readers) {
        SCOPED_TRACE(name);
        const fs::path reader = dir.path("manual") / name;
        EXPECT_EQ(target_of(reader), target);
        EXPECT_EQ(fs::status(reader).permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
        EXPECT_EQ(extracted_text(dir, reader), TEXT);
    }
    const std::string page = dir.read("manual/manual.html");
    EXPECT_EQ(page.find(qordox_make::WEB_CONTENT_ELEMENT), std::string::npos);  // filled in
    EXPECT_EQ(extracted_text(dir, dir.path("manual/manual.html")), TEXT);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path("manual")), fs::directory_iterator{}),
              4);
    // One line for each file written: its name, its target and its size.
    std::string told;
    for (const auto& [name, target] : readers) {
        told.append("manual/").append(name).append(": ").append(target).append(" reader, ");
        told.append(std::to_string(fs::file_size(dir.path("manual") / name))).append(" bytes\n");
    }
    told += "manual/manual.html: web reader, " + std::to_string(page.size()) + " bytes\n";
    EXPECT_EQ(run.output, told);
}

// --name names the readers instead of the directory; --quiet tells nothing of them. The
// document read from standard input, once, is in every one.
TEST(Target, AllNamesTheReadersAsTold) {
    ScratchDir dir;
    install_tree(dir);
    const auto run =
        installed_make(dir, "--target all --name guide --quiet --text - -o out/manual < doc.txt");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "");
    for (const char* name :
         {"guide-linux-x86_64", "guide-linux-arm64", "guide-windows-x86_64.exe"}) {
        EXPECT_EQ(extracted_text(dir, dir.path("out/manual") / name), TEXT) << name;
    }
    EXPECT_TRUE(fs::is_regular_file(dir.path("out/manual/guide.html")));
    EXPECT_EQ(
        std::distance(fs::directory_iterator(dir.path("out/manual")), fs::directory_iterator{}), 4);
}

// What --target all leaves when one of its files cannot be written: nothing of its own, not
// even the directory it made. --extract likewise.
TEST(Target, AllWritesEveryFileOrNone) {
    const struct {
        const char* what;
        const char* before;  // shell commands run first
        const char* arguments;
        std::vector<std::string> left;  // what the scratch directory's "out" then holds
    } cases[] = {
        {"the page's name is a directory's",
         "mkdir -p out/out.html",
         "--target all --text doc.txt -o out",
         {"out.html"}},
        {"the file size limit reached",
         "trap '' XFSZ; ulimit -f 1000",
         "--target all --text doc.txt -o out/new/readers",
         {}},
        {"--extract, the file size limit reached",
         "trap '' XFSZ; ulimit -f 0",
         "--extract out/new qordox",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        install_tree(dir);
        const auto run = installed_make(dir, c.arguments, c.before);
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
        std::vector<std::string> left;
        if (fs::exists(dir.path("out"))) {
            for (const auto& entry : fs::directory_iterator(dir.path("out"))) {
                left.push_back(entry.path().filename().string());
            }
        }
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(fs::exists(dir.path("out")), !c.left.empty());
    }
}

// A reader made with --web is taken apart again from its page, its block checked as a
// program's is; a page that holds no sound block is refused with one line.
TEST(Target, ExtractsAWebReadersPage) {
    ScratchDir dir;
    install_tree(dir);
    const auto made = installed_make(dir, "--web --text doc.txt --title 'Tide tables' -o web.html");
    ASSERT_EQ(made.status, 0) << made.output;
    EXPECT_EQ(extracted_text(dir, dir.path("web.html")), TEXT);
    EXPECT_EQ(dir.read("again/title.txt"), "Tide tables\n");

    const std::string page = dir.read("web.html");
    const std::string opening = "type=\"application/octet-stream\">";
    const std::size_t content = page.find(opening) + opening.size();
    std::string not_base64 = page, damaged = page;
    not_base64.insert(content, "*");
    damaged[content + 200] = damaged[content + 200] == 'A' ? 'B' : 'A';
    const struct {
        const char* what;
        std::string page;
        std::string error;  // the line's start
    } cases[] = {
        {"the browser build's own page", dir.read("tree/share/qordox/web/qordox-reader.html"),
         "bad.html: not a qordox: the browser build's own page"},
        {"content that is not base64", not_base64,
         "bad.html: its content block cannot be used: the page's content is not base64\n"},
        {"a damaged block", damaged, "bad.html: its content block cannot be used: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("bad.html", c.page);
        const auto run = installed_make(dir, "--extract parts bad.html");
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.output.starts_with(c.error)) << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
        EXPECT_FALSE(fs::exists(dir.path("parts")));
    }
}

struct OneTarget {
    const char* target;
    const char* output;
};

class TargetOne : public ::testing::TestWithParam<OneTarget> {};

TEST_P(TargetOne, MakesAReaderForThatMachineFromItsTemplate) {
    ScratchDir dir;
    install_tree(dir);
    const auto run = installed_make(dir, std::string("--target ") + GetParam().target +
                                             " --text doc.txt -o " + GetParam().output);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(target_of(dir.path(GetParam().output)), GetParam().target);
    EXPECT_EQ(extracted_text(dir, dir.path(GetParam().output)), TEXT);
}

// Windows runs a program only by a name ending in .exe: another name is written, with a warning.
TEST(TargetWindows, ANameWithoutExeIsWarnedOf) {
    ScratchDir dir;
    install_tree(dir);
    const std::string warning =
        "mine: warning: Windows runs a program only by a name ending in .exe";
    const auto bare = installed_make(dir, "--target windows-x86_64 --text doc.txt -o mine");
    ASSERT_EQ(bare.status, 0) << bare.output;
    EXPECT_NE(bare.output.find(warning), std::string::npos) << bare.output;
    EXPECT_EQ(target_of(dir.path("mine")), "windows-x86_64");
    for (const char* named : {"--target windows-x86_64 --text doc.txt -o MINE.EXE",
                              "--target linux-arm64 --text doc.txt -o mine"}) {
        const auto run = installed_make(dir, named);
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output.find("Windows runs"), std::string::npos) << named << run.output;
    }
}

// A browser build made before screens had palettes (its program lacks the marker: "\0asm\x01",
// base64) would show only that its content is damaged: --web refuses it for a block of version
// 3 (art in its own palette), writing nothing, and takes it for one of version 2.
TEST(TargetWeb, AnOlderBrowserBuildIsRefusedForAPalette) {
    using namespace test::art;
    ScratchDir dir;
    install_tree(dir);
    dir.write("tree/share/qordox/web/qordox-reader.html",
              std::string("<!doctype html><title>reader</title><script src=\"data:application/"
                          "octet-stream;base64,AGFzbQE=\"></script>") +
                  qordox_make::WEB_CONTENT_ELEMENT + "\n");
    std::string palette = vga_dac_palette();
    palette.replace(3, 3, std::string{52, 24, 0});
    dir.write("own.xb", xbin(rows_of({row_of("Harbour lights", 0x1E)}), false, false, palette));
    const auto run = installed_make(dir, "--web --exit own.xb -o page.html");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("qordox-reader.html: this browser build reads content blocks up to "
                              "version 2, older than the reader's 3; install the browser build "
                              "of this qordox (make web)\n"),
              std::string::npos)
        << run.output;
    EXPECT_FALSE(fs::exists(dir.path("page.html")));
    const auto plain = installed_make(dir, "--web --text doc.txt -o page.html");
    EXPECT_EQ(plain.status, 0) << plain.output;
}

INSTANTIATE_TEST_SUITE_P(Machines, TargetOne,
                         ::testing::Values(OneTarget{"linux-x86_64", "mine"},
                                           OneTarget{"linux-arm64", "mine-arm"},
                                           OneTarget{"windows-x86_64", "mine.exe"}),
                         [](const auto& info) {
                             std::string name = info.param.target;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST(Target, RefusesWithOneLineAndWritesNothing) {
    ScratchDir dir;
    install_tree(dir);
    fs::remove(dir.path("tree/lib/qordox/templates/qordox-windows-x86_64.exe"));
    // A template with a second section of the block's name, which the program would not read.
    const auto copied = test::tools::run_tool(
        "cd '" + dir.path("").string() +
        "' && head -c 4096 /dev/zero > zeros && objcopy --add-section .extra=zeros qordox two && "
        "objcopy --rename-section .extra=" QORDOX_CONTENT_SECTION " two");
    ASSERT_EQ(copied.status, 0) << copied.output;
    const std::string templates = fs::absolute(dir.path("tree/lib/qordox/templates")).string();
    const struct {
        const char* arguments;
        std::string output;
    } cases[] = {
        {"--target all --text doc.txt -o all",
         "qordox-make: there is no template for windows-x86_64 (no " + templates +
             "/qordox-windows-x86_64.exe)\n"},
        {"--target linux-arm64 --template qordox --text doc.txt -o all",
         "qordox: is a reader for linux-x86_64, not for linux-arm64\n"},
        {"--template two --text doc.txt -o all",
         "two: not a qordox: it has 2 sections " QORDOX_CONTENT_SECTION
         ", where a reader has one\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const auto run = installed_make(dir, c.arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.output, c.output);
        EXPECT_FALSE(fs::exists(dir.path("all")));
    }
}

}  // namespace
