/*
 * Exercises the file helpers on real files: replacing a file as a whole, reading a bounded first
 * line and moving a file aside under a free name. The tests look at the folder afterwards as well
 * as at the results, since a leftover temporary or a damaged old file would not show in a return
 * value.
 */
#include "platform/device/TextFile.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/TempFolder.hpp"

namespace kippo::platform {
namespace {

namespace fs = std::filesystem;

class TextFileTest : public ::testing::Test {
protected:
    static std::string Content(const std::string& file) { return testing::TempFolder::Read(file); }

    testing::TempFolder temp{"textfile"};
    // This and path are initialised from temp, so temp has to come first.
    fs::path folder = temp.path;
    std::string path = temp.File("a.bin");
    std::string error;
};

TEST_F(TextFileTest, WriteReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
    ASSERT_TRUE(TextFile::WriteAtomically(path, "a much longer first content\n", error)) << error;
    ASSERT_TRUE(TextFile::WriteAtomically(path, "short\n", error)) << error;
    EXPECT_EQ(Content(path), "short\n");
    // One entry means that only a.bin is left after both writes.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 1);
}

TEST_F(TextFileTest, FailedWriteLeavesTheOldFileAsItWas) {
    ASSERT_TRUE(TextFile::WriteAtomically(path, "old\n", error));
    fs::create_directory(path + ".tmp");  // the temporary file cannot be made, even as root
    EXPECT_FALSE(TextFile::WriteAtomically(path, "new\n", error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Content(path), "old\n");
    // The writer does not create a missing parent folder; it fails.
    EXPECT_FALSE(TextFile::WriteAtomically((folder / "missing" / "a.bin").string(), "x", error));
}

TEST_F(TextFileTest, ReadsOnlyTheFirstLineWithoutItsLineEnd) {
    std::ofstream(path, std::ios::binary) << "first\r\nsecond\n";
    EXPECT_EQ(TextFile::ReadFirstLine(path, 100, error), "first");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "no line feed";
    EXPECT_EQ(TextFile::ReadFirstLine(path, 100, error), "no line feed");
    // The line has 12 characters, so a limit of 5 refuses it instead of returning a shortened
    // text.
    EXPECT_FALSE(TextFile::ReadFirstLine(path, 5, error)) << "longer than the limit";
    EXPECT_FALSE(TextFile::ReadFirstLine((folder / "missing").string(), 100, error));
}

TEST_F(TextFileTest, MoveAsideNeverReplacesAnEarlierOne) {
    std::ofstream(path) << "one";
    EXPECT_EQ(TextFile::MoveAside(path, ".old", error), path + ".old");
    // The move took the file away, so this creates a new one at the same path. As .old is taken,
    // the next move has to pick .old-2.
    std::ofstream(path) << "two";
    EXPECT_EQ(TextFile::MoveAside(path, ".old", error), path + ".old-2");
    EXPECT_EQ(Content(path + ".old"), "one");
    EXPECT_EQ(Content(path + ".old-2"), "two");
    EXPECT_FALSE(TextFile::Exists(path));
}

}  // namespace
}  // namespace kippo::platform
