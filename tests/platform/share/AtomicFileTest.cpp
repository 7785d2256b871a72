// SPDX-License-Identifier: GPL-3.0-or-later
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log/LogCapture.h"
#include "platform/share/AtomicFile.h"
#include "ShareFolder.h"

namespace Quenda::Platform {
namespace {

using Testing::ShareFolder;

// Checks that a file is written whole or not at all, whether its bytes come as a string or from a
// callback that fills a stream. ReadBytes compares the content exactly, and EntryCount reveals
// temporary files left in the folder. The failure tests place an obstacle or an existing file at
// the target, make the write fail, and then require a false result, a logged error where one is
// captured, and an unchanged target.
std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Counts direct entries and does not descend, so a folder with something inside it counts as one.
int EntryCount(const std::filesystem::path& folder) {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
    return count;
}

TEST(AtomicFileTest, WritesAndReplacesWholeFilesReadableByTheirOwnerOnly) {
    ShareFolder folder("atomic");
    const auto file = folder.path() / "T-05032024154209.xls";
    // The length is given because the content has zero bytes, and a plain C string would stop at
    // the first. ReadBytes must return all seven.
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
    // The folder is given content so that the check below can show it was left intact.
    std::filesystem::create_directories(blocked / "inside");
    EXPECT_FALSE(AtomicFile::Write(blocked, "x"));
    EXPECT_TRUE(std::filesystem::is_directory(blocked / "inside"));
    // Only the blocking folder remains: the temporary file is gone, and the earlier attempt did
    // not create "missing".
    EXPECT_EQ(EntryCount(folder.path()), 1);
}

TEST(AtomicFileTest, BytesWrittenIntoTheStreamArriveWholeInPiecesOfAnySize) {
    ShareFolder folder("atomic-stream");
    // Pieces below, at and above the stream's 64 KB buffer, one character and long runs mixed.
    const std::vector<std::size_t> pieces = {1, 7, 65535, 1, 65536, 200000, 3, 131072, 0, 65537};
    std::string expected;
    // Each piece has its own letter, from 'a' on, so a lost, repeated or swapped piece changes the
    // result. The first three add up to 1 + 7 + 65535 = 65543 bytes, which crosses the 65536 limit
    // in the middle of a piece.
    for (std::size_t i = 0; i < pieces.size(); ++i) expected += std::string(pieces[i], static_cast<char>('a' + i));
    const auto file = folder.path() / "stream.xls";
    ASSERT_TRUE(AtomicFile::Write(file, [&pieces](std::ostream& out) {
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            // Single characters go through put and the rest through write, because a stream buffer
            // handles these by different routes and both must keep the order. The piece of size 0
            // must add nothing.
            if (pieces[i] == 1) {
                out.put(static_cast<char>('a' + i));
            } else {
                const std::string piece(pieces[i], static_cast<char>('a' + i));
                out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
            }
        }
    }));
    EXPECT_EQ(ReadBytes(file), expected);
    EXPECT_EQ(EntryCount(folder.path()), 1);
}

TEST(AtomicFileTest, AStreamFillThatFailsLeavesNothingBehindAndIsLogged) {
    struct Case {
        const char* name;
        std::function<void(std::ostream&)> fill;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"throws", [](std::ostream& out) {
             // 100000 characters exceed the 64 KB buffer, so the exception comes after some output
             // has already left it.
             out << std::string(100000, 'x');
             throw std::runtime_error("el libro excede el tamaño del formato");
         },
         "el libro excede el tamaño del formato"},
        {"fails its stream", [](std::ostream& out) { out.setstate(std::ios::badbit); }, "escribir"},
    };
    for (const Case& c : cases) {
        ShareFolder folder("atomic-stream-fail");
        const auto file = folder.path() / "a.xls";
        // An earlier version is in place so that the test can tell whether a failed write damaged
        // it.
        ASSERT_TRUE(AtomicFile::Write(file, "before"));
        LogCapture log;
        // The exception must not escape from Write; it becomes a false result, with its message in
        // the log.
        EXPECT_FALSE(AtomicFile::Write(file, c.fill)) << c.name;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged)) << c.name;
        EXPECT_EQ(ReadBytes(file), "before") << c.name;
        EXPECT_EQ(EntryCount(folder.path()), 1) << c.name;
    }
}

}  // namespace
}  // namespace Quenda::Platform
