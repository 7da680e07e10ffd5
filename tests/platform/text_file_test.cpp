#include "platform/text_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/file_bytes.h"
#include "support/system_reset.h"

namespace {

class TextFileTest : public test::SystemTest {
  protected:
    std::string path(const char* name) { return machine().directory() + "/" + name; }
};

TEST_F(TextFileTest, LineEndsBecomeCrLfAndTheFileAppearsOnClose) {
    pc::scripted::run([&] {
        pc::TextFile* file = pc::text_file_create("OUT.TXT");
        ASSERT_NE(file, nullptr);
        EXPECT_TRUE(pc::text_file_print(file, "%s\n", "one"));
        EXPECT_FALSE(std::filesystem::exists("OUT.TXT"));
        EXPECT_TRUE(pc::text_file_print(file, "%s\n", ""));
        EXPECT_TRUE(pc::text_file_close(file));
    });
    EXPECT_EQ(test::file_bytes(path("OUT.TXT")), "one\r\n\r\n");
}

TEST_F(TextFileTest, EveryLineEndBecomesCrLfInTextsOfAnyLength) {
    const std::string long_line(1500, 'x');
    pc::scripted::run([&] {
        pc::TextFile* file = pc::text_file_create("OUT.TXT");
        ASSERT_NE(file, nullptr);
        EXPECT_TRUE(pc::text_file_print(file, "%s\n", long_line.c_str()));
        EXPECT_TRUE(pc::text_file_print(file, "a\nb\n%s", "c"));
        EXPECT_TRUE(pc::text_file_print(file, "%d%%\n", 7));
        EXPECT_TRUE(pc::text_file_close(file));
    });
    EXPECT_EQ(test::file_bytes(path("OUT.TXT")), long_line + "\r\na\r\nb\r\nc7%\r\n");
}

TEST_F(TextFileTest, AFailedWriteLeavesTheOlderFileAndNoTemporary) {
    { std::ofstream(path("OUT.TXT")) << "old"; }
    machine().fail_file_writes_after(3);
    pc::scripted::run([&] {
        pc::TextFile* file = pc::text_file_create("OUT.TXT");
        ASSERT_NE(file, nullptr);
        EXPECT_TRUE(pc::text_file_print(file, "ab"));
        EXPECT_FALSE(pc::text_file_print(file, "cd"));
        EXPECT_FALSE(pc::text_file_close(file));
    });
    EXPECT_EQ(test::file_bytes(path("OUT.TXT")), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(machine().directory()),
                            std::filesystem::directory_iterator{}),
              1);
}

TEST_F(TextFileTest, AFailedCommitReportsFailure) {
    machine().fail_file_commit();
    pc::scripted::run([&] {
        pc::TextFile* file = pc::text_file_create("OUT.TXT");
        ASSERT_NE(file, nullptr);
        EXPECT_TRUE(pc::text_file_print(file, "x\n"));
        EXPECT_FALSE(pc::text_file_close(file));
    });
    EXPECT_FALSE(std::filesystem::exists(path("OUT.TXT")));
}

TEST_F(TextFileTest, ADirectoryOfThatNameCannotBeReplaced) {
    std::filesystem::create_directory(path("OUT.TXT"));
    pc::scripted::run([&] { EXPECT_EQ(pc::text_file_create("OUT.TXT"), nullptr); });
}

}  // namespace
