// The reader that qordox_add_reader made in this build holds what it was given.
#include <gtest/gtest.h>

#include <string>

#include "make_run.h"
#include "support/file_bytes.h"

namespace {

TEST(CmakeReader, HoldsItsTextMenuAndFarewell) {
    test::tools::ScratchDir dir;
    const auto run =
        test::make::qordox_make(dir, std::string("--extract out ") + CMAKE_SAMPLE_READER);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(dir.read("out/document.txt"),
              test::file_bytes(CMAKE_READER_SOURCES "/cmake_reader.txt"));
    EXPECT_EQ(dir.read("out/farewell.txt"), "|10Made by CMake\n");
    EXPECT_NE(dir.read("out/menu.ans").find("Read the notes"), std::string::npos);
}

// Every input keyword reached qordox-make as its option: the long first line was folded (WRAP),
// not refused, the title given is the reader's, and so is the code page.
TEST(CmakeReader, TakesEachInputOption) {
    test::tools::ScratchDir dir;
    const auto run =
        test::make::qordox_make(dir, std::string("--extract out ") + CMAKE_OPTIONS_READER);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string text = test::file_bytes(CMAKE_READER_SOURCES "/cmake_long_lines.txt");
    const std::string document = dir.read("out/document.txt");
    const std::string first_line = document.substr(0, document.find('\n'));
    EXPECT_LE(first_line.size(), 80u);
    EXPECT_EQ(text.rfind(first_line + " ", 0), 0u) << first_line;
    EXPECT_EQ(dir.read("out/title.txt"), "Every keyword\n");
    EXPECT_NE(run.output.find("in code page 866"), std::string::npos) << run.output;
}

}  // namespace
