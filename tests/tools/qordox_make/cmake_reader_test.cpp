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

}  // namespace
