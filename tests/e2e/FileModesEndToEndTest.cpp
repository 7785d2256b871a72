// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/QuendaProcess.h"

namespace Quenda::Testing {
namespace {

namespace fs = std::filesystem;

// The data folder and the export folder hold records of named people: the user's only.
class FileModesEndToEnd : public ::testing::TestWithParam<const char*> {
protected:
    FileModesEndToEnd() : quenda(GetParam()) {}

    std::string Clock(int hour) const { return ClockAt(GetParam(), {2025, 3, 5, hour, 0, 0}); }

    // Every folder and file the runs left, each with the mode it should have.
    void ExpectPrivate() const {
        std::vector<fs::path> paths{quenda.dataDir()};
        for (const auto& entry : fs::recursive_directory_iterator(quenda.dataDir())) paths.push_back(entry.path());
        for (const fs::path& path : paths) {
            struct stat status {};
            ASSERT_EQ(::lstat(path.c_str(), &status), 0) << path;
            const unsigned want = S_ISDIR(status.st_mode) ? 0700 : 0600;
            EXPECT_EQ(status.st_mode & 07777, want) << path;
        }
    }

    QuendaProcess quenda;
};

TEST_P(FileModesEndToEnd, DatabaseLogSettingsAndExportsAreTheirUsersOnly) {
    ASSERT_TRUE(quenda.RunAll({{"alta", Clock(10)}, {"serie", Clock(11)}, {"exportar", Clock(15)}}));
    ASSERT_TRUE(fs::exists(quenda.databaseFile()));
    ASSERT_TRUE(fs::exists(quenda.dataDir() / "quenda.log"));
    ASSERT_EQ(quenda.CacheFiles("", ".xls").size(), 2u);
    ExpectPrivate();

    // The folders, the database and the log an older version left open to all are closed on
    // the next run; exports already made stay as they are.
    const std::vector<fs::path> kept{quenda.dataDir(), quenda.cacheDir(), quenda.databaseFile(),
                                     quenda.dataDir() / "quenda.log"};
    for (const fs::path& path : kept) fs::permissions(path, fs::is_directory(path) ? fs::perms(0755) : fs::perms(0644));
    ASSERT_TRUE(quenda.RunAll({{"exportar", Clock(16)}}));
    for (const fs::path& path : kept) {
        const fs::perms want = fs::is_directory(path) ? fs::perms(0700) : fs::perms(0600);
        EXPECT_EQ(fs::status(path).permissions() & fs::perms::mask, want) << path;
    }
}

INSTANTIATE_TEST_SUITE_P(Zones, FileModesEndToEnd,
                         ::testing::Values("Europe/Madrid", "America/Argentina/Buenos_Aires", "Pacific/Auckland"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
}  // namespace Quenda::Testing
