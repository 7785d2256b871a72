// A database file that is not a database, is read-only, is locked by another process, or a
// disk that is full: no crash, an error in the log, and the user's file never written over.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/db/Database.h"
#include "platform/log/LogCapture.h"
#include "platform/settings/SettingsStore.h"
#include "records/Entrenamiento.h"
#include "reliability/FaultData.h"
#include "reliability/ReliabilityFixture.h"

namespace {

using namespace std::chrono_literals;
using Quenda::Models::Entrenamiento;
using Quenda::Platform::Database;
using Quenda::Platform::LogCapture;
using Quenda::Platform::LogLevel;
using Quenda::Platform::SettingsStore;
using Quenda::Testing::ChildProcess;
using Quenda::Testing::IntegrityCheck;
using Quenda::Testing::ReadBytes;
using Quenda::Testing::RunOfNine;
using Quenda::Testing::SqliteCli;

class BrokenStorageTest : public Quenda::Testing::ReliabilityTest {
protected:
    std::filesystem::path file = folder / "quenda.db";

    // A database holding one saved run.
    void SaveOneRun() {
        Database db(file);
        ASSERT_TRUE(db.ensureTable<Entrenamiento>());
        ASSERT_TRUE(db.insertAll(RunOfNine(1)));
    }

    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    static void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
};

std::string Garbage(std::size_t size) {
    std::string bytes;
    std::uint32_t x = 12345;
    for (std::size_t i = 0; i < size; ++i) {
        x = x * 1103515245u + 12345u;
        bytes += static_cast<char>(x >> 24);
    }
    return bytes;
}

struct NotADatabase {
    const char* what;
    std::string bytes;
};

TEST_F(BrokenStorageTest, AFileThatIsNotADatabaseIsNeverWrittenOver) {
    const NotADatabase cases[] = {
        {"random bytes", Garbage(8192)},
        {"a text file", "{\n  \"privacidad\": 1\n}\n"},
        {"a database header over garbage", std::string("SQLite format 3\0", 16) + Garbage(4080)},
    };
    for (const auto& broken : cases) {
        SCOPED_TRACE(broken.what);
        WriteFile(file, broken.bytes);
        const auto before = FolderEntries();
        {
            LogCapture log;
            Database db(file);
            // Every operation fails quietly; the caller goes on with nothing.
            EXPECT_FALSE(db.ensureTable<Entrenamiento>());
            EXPECT_TRUE(db.readAll<Entrenamiento>().empty());
            EXPECT_FALSE(db.insertAll(RunOfNine(1)));
            EXPECT_EQ(db.execute("DELETE FROM Entrenamiento WHERE Fecha = ?", {std::int64_t{1}}), -1);
            EXPECT_TRUE(log.Contains(LogLevel::Error, "Base de datos"));
        }
        EXPECT_EQ(ReadBytes(file), broken.bytes);
        EXPECT_EQ(FolderEntries(), before);
    }
}

TEST_F(BrokenStorageTest, AReadOnlyDatabaseIsReadButNotWritten) {
    SaveOneRun();
    const std::string before = ReadBytes(file);
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    // The helper runs as an ordinary user, for whom the permissions hold (root ignores them).
    ChildProcess child({RELIABILITY_CHILD, "readonly", file.string()}, {.captureStderr = true});
    const std::string output = child.ReadRest();
    EXPECT_EQ(ChildProcess::ExitCode(child.Wait()), 0) << output;
    EXPECT_NE(output.find("open=1 rows=9 saved=0"), std::string::npos) << output;
    EXPECT_NE(output.find("Base de datos: "), std::string::npos) << output;
    EXPECT_EQ(ReadBytes(file), before);
}

TEST_F(BrokenStorageTest, ADatabaseLockedByAnotherProcessFailsAfterWaitingAndIsUntouched) {
    SaveOneRun();
    const std::string before = ReadBytes(file);
    Database early(file);
    ASSERT_TRUE(early.IsOpen());

    ChildProcess locker({"sqlite3", file.string()}, {.pipeStdin = true});
    ASSERT_TRUE(locker.WriteStdin("BEGIN EXCLUSIVE;\nSELECT 'locked';\n"));
    ASSERT_EQ(locker.ReadLine(10s), "locked");
    {
        LogCapture log;
        // Opened while locked: the file cannot even be read, so the handle stays closed.
        Database late(file);
        EXPECT_FALSE(late.IsOpen());
        // Opened before: saving waits out the busy timeout, then fails and keeps nothing.
        EXPECT_FALSE(early.insertAll(RunOfNine(2)));
        EXPECT_GE(log.entries().size(), 2u);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Base de datos"));
    }
    ASSERT_TRUE(locker.WriteStdin("ROLLBACK;\n.quit\n"));
    locker.CloseStdin();
    EXPECT_EQ(ChildProcess::ExitCode(locker.Wait()), 0);
    EXPECT_EQ(ReadBytes(file), before);

    // Once the lock is gone the same run saves on the same handle.
    EXPECT_TRUE(early.insertAll(RunOfNine(2)));
    EXPECT_EQ(early.readAll<Entrenamiento>().size(), 18u);
}

TEST_F(BrokenStorageTest, ASaveOnAFullDiskKeepsTheStoredRunsWhole) {
    SaveOneRun();
    const auto limit = std::filesystem::file_size(file) + 8192;
    ChildProcess child({RELIABILITY_CHILD, "full-db", file.string(), std::to_string(limit)}, {.captureStderr = true});
    const std::string output = child.ReadRest();
    EXPECT_EQ(ChildProcess::ExitCode(child.Wait()), 0) << output;
    EXPECT_NE(output.find("saved=0"), std::string::npos) << output;
    EXPECT_NE(output.find("Base de datos: "), std::string::npos) << output;
    EXPECT_EQ(IntegrityCheck(file), "ok\n");
    EXPECT_EQ(SqliteCli(file, "SELECT count(*), min(Fecha), max(Fecha) FROM Entrenamiento;"), "9|1|1\n");
}

TEST_F(BrokenStorageTest, ASettingsWriteOnAFullDiskKeepsTheOldFile) {
    const auto settings = folder / "settings.json";
    {
        SettingsStore store(settings);
        store.SetString(Quenda::Testing::SettingsKey, "1700000000");
    }
    const std::string before = ReadBytes(settings);
    ChildProcess child({RELIABILITY_CHILD, "full-settings", settings.string(), "4096"}, {.captureStderr = true});
    const std::string output = child.ReadRest();
    EXPECT_EQ(ChildProcess::ExitCode(child.Wait()), 0) << output;
    // The value stays in memory for the rest of the session; the file keeps the old one.
    EXPECT_NE(output.find("value=100000"), std::string::npos) << output;
    EXPECT_NE(output.find("Ajustes: no se pudo escribir"), std::string::npos) << output;
    EXPECT_EQ(ReadBytes(settings), before);
    EXPECT_FALSE(std::filesystem::exists(folder / "settings.json.tmp"));
}

}  // namespace
