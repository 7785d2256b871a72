// SPDX-License-Identifier: GPL-3.0-or-later
// Whatever sits where the settings file should be (a pipe, a link, a device, a huge file, a
// file the user may not read, a link planted where a write might go), the start neither hangs
// nor floods memory, nothing outside the settings is written, and the app runs on defaults.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/settings/SettingsStore.h"
#include "reliability/ReliabilityFixture.h"

namespace {

using namespace std::chrono_literals;
using Quenda::Platform::SettingsStore;
using Quenda::Testing::ChildProcess;
using Quenda::Testing::ReadBytes;

class HostileSettingsFileTest : public Quenda::Testing::ReliabilityTest {
protected:
    std::filesystem::path settings = folder / "settings.json";
    std::filesystem::path aside = folder / "settings.json.corrupt";

    // The helper's report of its start on the settings file; nothing when it did not finish.
    std::string Start(const std::string& mode) {
        ChildProcess child({RELIABILITY_CHILD, mode, settings.string()});
        const auto line = child.ReadLine(20s);
        if (!line) return "no terminó";
        EXPECT_EQ(ChildProcess::ExitCode(child.Wait()), 0);
        return *line;
    }

    static long PeakKilobytes(const std::string& report) {
        const auto at = report.find("rss_kb=");
        return at == std::string::npos ? -1 : std::stol(report.substr(at + 7));
    }
};

struct NotASettingsFile {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
};

TEST_F(HostileSettingsFileTest, WhatIsNotASmallRegularFileIsSetAsideAndTheStartGoesOn) {
    const std::filesystem::path elsewhere = folder / "otros.json";
    std::ofstream(elsewhere) << "{\"Lista\": 3}";
    const NotASettingsFile cases[] = {
        {"a named pipe", [](const auto& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        {"a link to /dev/zero", [](const auto& path) { std::filesystem::create_symlink("/dev/zero", path); }},
        {"a link to a settings file elsewhere",
         [&elsewhere](const auto& path) { std::filesystem::create_symlink(elsewhere, path); }},
        {"a 200 MB file", [](const auto& path) {
             std::ofstream(path) << "{\"Lista\": 3}";
             std::filesystem::resize_file(path, 200u * 1024 * 1024);
         }},
        {"a folder", [](const auto& path) { std::filesystem::create_directory(path); }},
    };
    for (const auto& hostile : cases) {
        SCOPED_TRACE(hostile.what);
        std::filesystem::remove_all(settings);
        std::filesystem::remove_all(aside);
        hostile.make(settings);

        const std::string report = Start("load-settings");
        EXPECT_NE(report.find("keys=0 "), std::string::npos) << report;
        EXPECT_NE(report.find("se apartó como"), std::string::npos) << report;
        // No read of a device or of the huge file: the start stays small.
        EXPECT_GT(PeakKilobytes(report), 0) << report;
        EXPECT_LT(PeakKilobytes(report), 64 * 1024) << report;
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(aside)));
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(settings)));
    }
    EXPECT_EQ(ReadBytes(elsewhere), "{\"Lista\": 3}");
}

TEST_F(HostileSettingsFileTest, AFileTheUserMayNotReadIsKeptAndNeverWritten) {
    const std::string content = "{\n  \"Lista\": 3\n}\n";
    std::ofstream(settings) << content;
    std::filesystem::permissions(settings, std::filesystem::perms::none);
    // The folder is the user's to write, so only the file's own permissions stop the read.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::all);

    // The helper runs as an ordinary user, for whom the permissions hold (root ignores them).
    const std::string report = Start("load-settings-as-user");
    EXPECT_NE(report.find("keys=0 "), std::string::npos) << report;
    EXPECT_NE(report.find("No se puede leer el archivo de ajustes"), std::string::npos) << report;
    EXPECT_NE(report.find("no se modifica"), std::string::npos) << report;

    EXPECT_EQ(ReadBytes(settings), content);
    EXPECT_EQ(std::filesystem::status(settings).permissions(), std::filesystem::perms::none);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) names.push_back(entry.path().filename());
    EXPECT_EQ(names, (std::vector<std::string>{"settings.json"}));
}

TEST_F(HostileSettingsFileTest, ALinkPlantedWhereTheWriteWentRedirectsNothing) {
    const std::filesystem::path victim = folder / "victima.txt";
    std::ofstream(victim) << "victima";
    std::filesystem::create_symlink(victim, folder / "settings.json.tmp");
    {
        SettingsStore store(settings);
        store.SetInt("Lista", 3);
    }
    EXPECT_EQ(ReadBytes(victim), "victima");
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(settings)));
    EXPECT_EQ(SettingsStore(settings).GetInt("Lista"), 3);
    // The settings are the user's alone.
    struct stat status {};
    ASSERT_EQ(::stat(settings.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(HostileSettingsFileTest, KeysBeyond32BitsAreKeptWholeAndNeverCut) {
    constexpr std::int64_t wide = (std::int64_t{1} << 32) + 1;
    std::ofstream(settings) << "{\"Lista\": " << wide << ", \"Usuario\": -4294967297}";
    SettingsStore store(settings);
    EXPECT_EQ(store.GetInt64("Lista"), wide);
    EXPECT_EQ(store.GetInt64("Usuario"), -wide);
    // A getter of int sizes never cuts it to 1.
    EXPECT_EQ(store.GetInt("Lista", -7), -7);
    store.SetInt64("Usuario", wide + 1);
    EXPECT_EQ(SettingsStore(settings).GetInt64("Usuario"), wide + 1);
}

}  // namespace
