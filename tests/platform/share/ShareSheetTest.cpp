// SPDX-License-Identifier: GPL-3.0-or-later
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log/LogCapture.h"
#include "platform/share/DesktopShareSheet.h"
#include "platform/share/RecordingShareSheet.h"
#include "platform/share/ShareSheet.h"
#include "ShareFolder.h"

namespace Quenda::Platform {
namespace {

using Testing::ShareFolder;

// Checks how files are handed to another program and how the current share sheet is chosen. The
// desktop tests use a small shell script from WriteHandler as the receiving program; it records
// its arguments in a file that ReadText reads back. Handlers run as separate processes, so a test
// must call WaitForHandlers before it looks at what they wrote. The current sheet is shared by the
// whole process, so the test that replaces it sets it back to the default.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A stand-in for xdg-open that writes the number of its arguments and each argument on a
// line of its own into args.txt beside it.
std::filesystem::path WriteHandler(const std::filesystem::path& folder, int exitStatus = 0) {
    const auto script = folder / "handler.sh";
    // The stream is a temporary, so the file is closed at the end of this statement. Linux refuses
    // to run a file that is still open for writing.
    std::ofstream(script) << "#!/bin/sh\n"
                          << "out=\"$(dirname \"$0\")/args.txt\"\n"
                          << "echo \"$#\" > \"$out\"\n"
                          << "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out\"; done\n"
                          << "exit " << exitStatus << "\n";
    // The script needs the execute bit, which a newly created file does not have.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    return script;
}

TEST(DesktopShareSheetTest, PassesThePathAsOneArgumentWithoutAShell) {
    ShareFolder folder("desktop");
    DesktopShareSheet sheet(WriteHandler(folder.path()).string());
    // Spaces, quotes and shell syntax reach the handler untouched and run nothing.
    const auto file = folder.path() / "Saltos de 'Ana'; touch pwned $(touch pwned2).xls";
    ASSERT_TRUE(sheet.ShareFile(file));
    // Returns how many handlers failed, and waits for them to end, so args.txt is complete when it
    // is read below.
    EXPECT_EQ(sheet.WaitForHandlers(), 0);
    // The first line is the number of arguments. A path split at its spaces would give a number
    // above 1.
    EXPECT_EQ(ReadText(folder.path() / "args.txt"), "1\n" + file.string() + "\n");
    // A shell would have created these files in the working directory of the process, so the
    // relative names are checked as well as the test's folder.
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_FALSE(std::filesystem::exists("pwned2"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "pwned2"));
}

TEST(DesktopShareSheetTest, AMissingOrFailingHandlerIsLogged) {
    ShareFolder folder("desktop-fail");
    LogCapture log;
    DesktopShareSheet missing((folder.path() / "no-such-program").string());
    // A program that cannot be started is reported by ShareFile itself.
    EXPECT_FALSE(missing.ShareFile(folder.path() / "a.xls"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no-such-program"));

    DesktopShareSheet failing(WriteHandler(folder.path(), 3).string());
    // This program does start, so ShareFile returns true; its exit status 3 is known only later,
    // when WaitForHandlers counts both runs as failed.
    EXPECT_TRUE(failing.ShareFile(folder.path() / "a.xls"));
    EXPECT_TRUE(failing.ShareFile(folder.path() / "b.xls"));
    EXPECT_EQ(failing.WaitForHandlers(), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "handler.sh"));
}

TEST(ShareSheetTest, CurrentRecordsUntilTheApplicationChoosesABackend) {
    // Starts from the default sheet, whatever an earlier test in the process may have set.
    ShareSheet::SetCurrent(nullptr);
    auto* recording = dynamic_cast<RecordingShareSheet*>(&ShareSheet::Current());
    ASSERT_NE(recording, nullptr);
    EXPECT_TRUE(ShareSheet::Current().ShareFile("/tmp/uno.xls"));
    EXPECT_TRUE(ShareSheet::Current().ShareFile("/tmp/dos.xls"));
    EXPECT_EQ(recording->sharedFiles(), (std::vector<std::filesystem::path>{"/tmp/uno.xls", "/tmp/dos.xls"}));

    // "true" is the standard command that does nothing and succeeds.
    ShareSheet::SetCurrent(std::make_unique<DesktopShareSheet>("true"));
    EXPECT_NE(dynamic_cast<DesktopShareSheet*>(&ShareSheet::Current()), nullptr);
    ShareSheet::SetCurrent(nullptr);
    auto* fresh = dynamic_cast<RecordingShareSheet*>(&ShareSheet::Current());
    ASSERT_NE(fresh, nullptr);
    // The sheet is a new one and does not remember the two files shared before the replacement.
    EXPECT_TRUE(fresh->sharedFiles().empty());
}

TEST(DesktopShareSheetTest, CanShareOnlyWhenTheProgramExistsAndMayRun) {
    ShareFolder folder("quenda-puede-compartir");
    const std::filesystem::path plain = folder.path() / "no-ejecutable";
    // Written without a change of permissions, so it looks like a script but lacks the execute
    // bit.
    std::ofstream(plain) << "#!/bin/sh\n";
    struct Case {
        std::string program;
        bool can;
    };
    // A bare name such as "sh" is accepted as well as a full path. The folder is refused although
    // folders normally carry the execute bit, so that bit alone does not decide.
    const std::vector<Case> cases = {
        {"sh", true}, {"quenda-no-such-opener", false}, {"", false},
        {WriteHandler(folder.path()).string(), true}, {plain.string(), false}, {folder.path().string(), false},
    };
    for (const Case& c : cases) EXPECT_EQ(DesktopShareSheet(c.program).CanShare(), c.can) << c.program;
}

}  // namespace
}  // namespace Quenda::Platform
