// The Windows host's files land where a plain open for writing would put them: a new or lone
// file is replaced whole or not at all, a file with another hard link or a device is written in
// place, and a directory or a read-only file is refused. Each case works in a directory of its own.
#include "platform/windows/atomic_files.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "support/file_bytes.h"

namespace {

namespace fs = std::filesystem;
using pc::windows::AtomicFiles;

// The 31 bytes here exceed the 5 of NEW_TEXT on purpose: a write in place that failed to cut the
// file short would leave a tail of old text, and the byte comparisons would catch it.
constexpr const char* OLD_TEXT = "old text, longer than the new\r\n";
constexpr const char* NEW_TEXT = "new\r\n";

class WindowsFilesTest : public ::testing::Test {
  public:
    void SetUp() override {
        std::random_device seed;
        directory_ = fs::temp_directory_path() / ("qordox-files-" + std::to_string(seed()));
        ASSERT_TRUE(fs::create_directory(directory_));
    }
    void TearDown() override {
        // A read-only file such as LOCKED.DOX can resist deletion on Windows, so attributes are
        // reset before remove_all runs. The loop reaches top-level entries only, so a case that
        // locks a file deeper down would need more than this.
        for (const auto& entry : fs::directory_iterator(directory_)) {
            SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
        }
        // With an error_code the removal reports failure instead of throwing, so a leftover
        // directory does not fail the case.
        std::error_code ignored;
        fs::remove_all(directory_, ignored);
    }

    std::string path(const char* name) const { return (directory_ / name).string(); }
    void put(const char* name, const std::string& bytes) const {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before AtomicFiles opens it. Binary mode keeps "\r\n" from being
        // written as "\r\r\n".
        std::ofstream(directory_ / name, std::ios::binary) << bytes;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(directory_)) {
            found.push_back(entry.path().filename().string());
        }
        // Directory iteration has no fixed order, so the names are sorted to compare with a
        // literal list. Comparing the full list also exposes a temporary file left behind.
        std::sort(found.begin(), found.end());
        return found;
    }
    // Creates, writes and commits `name` with NEW_TEXT; the commit's result.
    bool write_new(const char* name) {
        const int handle = files_.create(path(name).c_str());
        if (handle < 0) {
            return false;
        }
        return files_.write(handle, NEW_TEXT) && files_.commit(handle);
    }

    fs::path directory_;
    AtomicFiles files_;
};

TEST_F(WindowsFilesTest, NewAndLoneFilesAreReplacedWholeWithNothingLeftBeside) {
    EXPECT_TRUE(write_new("ASCII.DOX"));
    EXPECT_EQ(test::file_bytes(path("ASCII.DOX")), NEW_TEXT);
    put("OTHER.DOX", OLD_TEXT);
    EXPECT_TRUE(write_new("OTHER.DOX"));
    EXPECT_EQ(test::file_bytes(path("OTHER.DOX")), NEW_TEXT);
    EXPECT_EQ(names(), (std::vector<std::string>{"ASCII.DOX", "OTHER.DOX"}));
}

TEST_F(WindowsFilesTest, AnAbandonedReplacementLeavesTheOldFileAsItWas) {
    put("ASCII.DOX", OLD_TEXT);
    const int handle = files_.create(path("ASCII.DOX").c_str());
    ASSERT_GE(handle, 0);
    ASSERT_TRUE(files_.write(handle, NEW_TEXT));
    files_.abandon(handle);
    EXPECT_EQ(test::file_bytes(path("ASCII.DOX")), OLD_TEXT);
    EXPECT_EQ(names(), std::vector<std::string>{"ASCII.DOX"});
    EXPECT_FALSE(files_.commit(handle));  // gone with the abandon
}

TEST_F(WindowsFilesTest, AFileWithAnotherLinkIsWrittenInPlace) {
    put("ASCII.DOX", OLD_TEXT);
    const std::wstring link = (directory_ / "LINK.DOX").wstring();
    // Both names now lead to the same file. Had the commit swapped a new file in under ASCII.DOX,
    // LINK.DOX would still show the old text, so reading NEW_TEXT through both names is what
    // proves the write in place.
    ASSERT_TRUE(CreateHardLinkW(link.c_str(), (directory_ / "ASCII.DOX").c_str(), nullptr));
    EXPECT_TRUE(write_new("ASCII.DOX"));
    EXPECT_EQ(test::file_bytes(path("ASCII.DOX")), NEW_TEXT);
    EXPECT_EQ(test::file_bytes(path("LINK.DOX")), NEW_TEXT);
}

TEST_F(WindowsFilesTest, ADeviceIsWrittenInPlace) {
    const int handle = files_.create("NUL");
    ASSERT_GE(handle, 0);
    EXPECT_TRUE(files_.write(handle, NEW_TEXT));
    EXPECT_TRUE(files_.commit(handle));
    EXPECT_TRUE(names().empty());
}

TEST_F(WindowsFilesTest, DirectoriesReadOnlyFilesAndMissingDirectoriesAreRefused) {
    // A directory holds the very name to be written, so create has to refuse it rather than
    // replace it.
    fs::create_directory(directory_ / "ASCII.DOX");
    EXPECT_EQ(files_.create(path("ASCII.DOX").c_str()), -1);
    put("LOCKED.DOX", OLD_TEXT);
    ASSERT_TRUE(SetFileAttributesW((directory_ / "LOCKED.DOX").c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(files_.create(path("LOCKED.DOX").c_str()), -1);
    // Refusal must come without touching the contents, so the old text is read back after the
    // failed create.
    EXPECT_EQ(test::file_bytes(path("LOCKED.DOX")), OLD_TEXT);
    EXPECT_EQ(files_.create(path("NOWHERE\\ASCII.DOX").c_str()), -1);
    EXPECT_EQ(names(), (std::vector<std::string>{"ASCII.DOX", "LOCKED.DOX"}));
}

TEST_F(WindowsFilesTest, LargeFilesArriveWhole) {
    std::string bytes;
    for (int line = 0; line < 20000; ++line) {
        bytes += "line " + std::to_string(line) + "\r\n";
    }
    const int handle = files_.create(path("ASCII.DOX").c_str());
    ASSERT_GE(handle, 0);
    // The text comes to 228,890 bytes, so this makes 229 writes: 228 of 1000 bytes and a last one
    // of 890, where substr stops at the end of the text. Pieces must be appended in order across
    // calls.
    for (std::size_t at = 0; at < bytes.size(); at += 1000) {
        ASSERT_TRUE(files_.write(handle, std::string_view(bytes).substr(at, 1000)));
    }
    ASSERT_TRUE(files_.commit(handle));
    EXPECT_EQ(test::file_bytes(path("ASCII.DOX")), bytes);
}

}  // namespace
