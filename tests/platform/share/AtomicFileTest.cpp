#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/log/LogCapture.h"
#include "platform/share/AtomicFile.h"
#include "ShareFolder.h"

namespace Quenda::Platform {
namespace {

using Testing::ShareFolder;

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int EntryCount(const std::filesystem::path& folder) {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
    return count;
}

TEST(AtomicFileTest, WritesAndReplacesWholeFilesReadableByTheirOwnerOnly) {
    ShareFolder folder("atomic");
    const auto file = folder.path() / "T-05032024154209.xls";
    const std::string binary("\xD0\xCF\x11\xE0\0\0\x01", 7);
    ASSERT_TRUE(AtomicFile::Write(file, binary));
    EXPECT_EQ(ReadBytes(file), binary);
    ASSERT_TRUE(AtomicFile::Write(file, "second"));
    EXPECT_EQ(ReadBytes(file), "second");
    EXPECT_EQ(EntryCount(folder.path()), 1) << "no temporary file is left behind";
    // The exports carry the athletes' data.
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::mask,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(AtomicFileTest, AFailureLeavesNothingBehindAndIsLogged) {
    ShareFolder folder("atomic-fail");
    LogCapture log;
    EXPECT_FALSE(AtomicFile::Write(folder.path() / "missing" / "a.xls", "x"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "a.xls"));

    // A folder in the way makes the final rename fail after the bytes were written.
    const auto blocked = folder.path() / "b.xls";
    std::filesystem::create_directories(blocked / "inside");
    EXPECT_FALSE(AtomicFile::Write(blocked, "x"));
    EXPECT_TRUE(std::filesystem::is_directory(blocked / "inside"));
    EXPECT_EQ(EntryCount(folder.path()), 1);
}

}  // namespace
}  // namespace Quenda::Platform
