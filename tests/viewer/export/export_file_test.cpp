// ASCII.DOX as the export leaves it on disk, for the document of fixtures/export_document.txt
// (frame characters, a tab, an empty line, a full 80-column line, no line end after the last
// line), and the export's failures: a file that cannot be created, and a write or the close
// that fails.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "data/document_image.h"
#include "data/viewer_state.h"
#include "platform/console.h"
#include "screen/save_slots.h"
#include "support/screen_dump.h"
#include "support/system_reset.h"
#include "viewer/ascii_export.h"

namespace {

using namespace qordox;
namespace fs = std::filesystem;

// The fixture's 42 lines, 1,940 characters in code page 437 once its tab is expanded, with
// CR LF after each.
constexpr std::size_t FIXTURE_FILE_BYTES = 2024;

class ExportFile : public test::SystemTest {
  protected:
    void SetUp() override {
        SystemTest::SetUp();
        prepare_document();
    }

    std::string path(const char* name = "ASCII.DOX") { return machine().directory() + "/" + name; }

    std::string file_bytes(const char* name = "ASCII.DOX") {
        std::ifstream in(path(name), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    void write_file(const std::string& bytes) { std::ofstream(path(), std::ios::binary) << bytes; }

    std::size_t entries_in_directory() {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(machine().directory()), fs::directory_iterator{}));
    }

    // Every line of the image followed by CR LF.
    static std::string document_with_crlf() {
        std::string bytes;
        for (std::int16_t i = 0; i < viewer_state.line_count; ++i) {
            bytes += line_address(i);
            bytes += "\r\n";
        }
        return bytes;
    }

    pc::scripted::RunResult export_with_key() {
        machine().type(" ");
        return pc::scripted::run([] { export_ascii(); });
    }
};

TEST_F(ExportFile, TheFileIsEveryLineWithCrLf) {
    EXPECT_TRUE(export_with_key().returned);
    const std::string bytes = file_bytes();
    EXPECT_EQ(bytes, document_with_crlf());
    EXPECT_EQ(bytes.size(), FIXTURE_FILE_BYTES);
    EXPECT_EQ(entries_in_directory(), 1u);  // no temporary left beside it
}

TEST_F(ExportFile, AnExistingFileIsReplacedNotAppendedTo) {
    write_file(std::string(20000, 'o'));
    EXPECT_TRUE(export_with_key().returned);
    EXPECT_EQ(file_bytes(), document_with_crlf());
}

struct Obstacle {
    const char* name;
    void (*place)(const std::string& path);
};

void PrintTo(const Obstacle& o, std::ostream* out) {
    *out << o.name;
}

class ExportCannotCreate : public ExportFile, public ::testing::WithParamInterface<Obstacle> {};

TEST_P(ExportCannotCreate, EndsTheProgramWithTheMessage) {
    GetParam().place(path());
    machine().set_stdout_is_console(false);
    const auto result = export_with_key();
    EXPECT_TRUE(result.ended);
    EXPECT_EQ(result.status, 255);
    EXPECT_EQ(machine().stdout_text(), "ERROR: Could not create ASCII.DOX!");
    EXPECT_EQ(pc::cursor_shape(), pc::CursorShape::normal);
    for (const SaveSlot& slot : save_slots) {
        EXPECT_EQ(slot.in_use, 0);  // the box was never shown
    }
    EXPECT_EQ(entries_in_directory(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExportCannotCreate,
    ::testing::Values(Obstacle{"ADirectoryOfThatName",
                               [](const std::string& p) { fs::create_directory(p); }},
                      Obstacle{"AReadOnlyFile",
                               [](const std::string& p) {
                                   std::ofstream(p) << "kept";
                                   chmod(p.c_str(), 0444);
                               }}),
    [](const ::testing::TestParamInfo<Obstacle>& info) { return info.param.name; });

TEST_F(ExportFile, AReadOnlyFileIsLeftAsItWas) {
    write_file("kept");
    chmod(path().c_str(), 0444);
    export_with_key();
    EXPECT_EQ(file_bytes(), "kept");
}

TEST_F(ExportFile, TheFatalMessageStandsAloneOnTheConsole) {
    fs::create_directory(path());
    export_with_key();
    EXPECT_EQ(test::row_text(1, 1, 34), "ERROR: Could not create ASCII.DOX!");
    std::string rest;
    for (int row = 2; row <= 25; ++row) {
        rest += test::row_text(row);
    }
    EXPECT_EQ(rest, std::string(24 * 80, ' '));
}

struct Fault {
    const char* name;
    void (*inject)(pc::scripted::ScriptedHost& machine);
};

void PrintTo(const Fault& f, std::ostream* out) {
    *out << f.name;
}

class ExportFault : public ExportFile, public ::testing::WithParamInterface<Fault> {};

TEST_P(ExportFault, IsToldInTheBoxAndLeavesTheOlderFile) {
    write_file("the older export");
    GetParam().inject(machine());
    const auto result = pc::scripted::run([] { export_ascii(); });
    EXPECT_TRUE(result.script_exhausted);  // waiting for the key, as after a good export
    EXPECT_EQ(test::row_text(15, 18, 63),
              std::string(7, ' ') + "ASCII.DOX could not be written!" + std::string(8, ' '));
    EXPECT_EQ(test::row_text(16, 18, 63),
              std::string(8, ' ') + "[ Press any key to continue ]" + std::string(9, ' '));
    EXPECT_EQ(file_bytes(), "the older export");
    EXPECT_EQ(entries_in_directory(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExportFault,
    ::testing::Values(
        Fault{"AWriteFails", [](pc::scripted::ScriptedHost& m) { m.fail_file_writes_after(1000); }},
        Fault{"TheFirstWriteFails",
              [](pc::scripted::ScriptedHost& m) { m.fail_file_writes_after(0); }},
        Fault{"TheCloseFails", [](pc::scripted::ScriptedHost& m) { m.fail_file_commit(); }}),
    [](const ::testing::TestParamInfo<Fault>& info) { return info.param.name; });

TEST_F(ExportFile, AfterAFailureAKeyClosesTheBox) {
    machine().fail_file_commit();
    EXPECT_TRUE(export_with_key().returned);
    for (const SaveSlot& slot : save_slots) {
        EXPECT_EQ(slot.in_use, 0);
    }
    EXPECT_FALSE(fs::exists(path()));
}

}  // namespace
