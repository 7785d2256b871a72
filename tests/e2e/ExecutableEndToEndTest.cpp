// SPDX-License-Identifier: GPL-3.0-or-later
// The quenda executable run as a user would, headless, with its own data folder.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/Output.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string errors;
};

// Each test gets its own folder, but the launches within a test share its "datos" subfolder, which
// is what lets one of them stand for a restart.
class QuendaExecutable : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/quenda-e2e-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs quenda with a script written to the data folder, from an argument vector.
    Outcome Quenda(const std::string& name, const std::string& script) {
        // The name also labels the output files, so launches within a test take different names to
        // keep their scripts apart.
        const fs::path file = dir / (name + ".script");
        std::ofstream(file) << script;
        // A name before :: is looked up among namespaces and types only, so this method called
        // Quenda does not hide the namespace.
        const Quenda::Testing::Output ran = Quenda::Testing::Output::Of(
            {QUENDA_EXECUTABLE, "--headless", "--data-dir", (dir / "datos").string(), "--script", file.string()}, {},
            (dir / (name + "-XXXXXX")).string());
        return {ran.status, ran.err};
    }

    fs::path dir;
};

TEST_F(QuendaExecutable, AcceptedPrivacyAgreementStaysAcceptedAfterARestart) {
    const Outcome first = Quenda("primera",
                             "expect-active politicaPrivacidad yes\n"
                             "click btnAcceptAgreement\n"
                             "expect-active politicaPrivacidad no\n");
    // Fatal, because the second launch proves nothing unless the first one accepted the agreement.
    ASSERT_EQ(first.status, 0) << first.errors;
    EXPECT_TRUE(fs::exists(dir / "datos" / "ajustes.json"));

    const Outcome second = Quenda("segunda", "expect-active politicaPrivacidad no\nexpect textVersion " QUENDA_VERSION_TEXT "\n");
    EXPECT_EQ(second.status, 0) << second.errors;
}

TEST_F(QuendaExecutable, FailingCommandExitsWithItsLine) {
    const Outcome run = Quenda("falla", "# el panel tapa la pantalla\nclick btnApplicationExit\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("línea 2: «btnApplicationExit» está tapado por un panel"), std::string::npos) << run.errors;
}

TEST_F(QuendaExecutable, ScreenshotOptionWritesThePng) {
    const fs::path png = dir / "inicio.png";
    // This goes through a shell unquoted, so the paths must hold no spaces or special characters.
    const std::string command = std::string(QUENDA_EXECUTABLE) + " --headless --data-dir " + (dir / "datos").string() +
                                " --screenshot " + png.string() + " 2> /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // file_size throws if the file is missing, so this also checks that it was written.
    EXPECT_GT(fs::file_size(png), 1000u);
}

TEST_F(QuendaExecutable, InvalidClockInstantIsRefused) {
    // In order: month 13, day 0, a negative hour, hour 24, a negative minute, an offset instead of
    // Z, a day February lacks, and a word.
    for (const char* instant : {"2025-13-05T10:00:00Z", "2025-03-00T10:00:00Z", "2025-03-05T-1:00:00Z",
                                "2025-03-05T24:00:00Z", "2025-03-05T10:-5:00Z", "2025-03-05T10:00:00+02:00",
                                "2025-02-31T10:00:00Z", "mañana"}) {
        const std::string command = std::string(QUENDA_EXECUTABLE) + " --headless --data-dir " +
                                    (dir / "datos").string() + " --clock '" + instant + "' 2> /dev/null";
        // system returns a wait status, not the exit code: on Linux an exit with 2 arrives as 512,
        // hence the macros.
        const int raw = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 2) << instant;
    }
}

}  // namespace
