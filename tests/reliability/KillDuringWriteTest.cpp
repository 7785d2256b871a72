// SPDX-License-Identifier: GPL-3.0-or-later
// A process killed with SIGKILL at a random moment of a write leaves the database and the
// settings file whole: the write happened entirely or not at all.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/log/LogCapture.h"
#include "platform/settings/SettingsStore.h"
#include "records/Entrenamiento.h"
#include "records/Usuario.h"
#include "reliability/FaultData.h"
#include "reliability/ReliabilityFixture.h"

namespace {

using namespace std::chrono_literals;
using Quenda::Models::Entrenamiento;
using Quenda::Models::Usuario;
using Quenda::Platform::Database;
using Quenda::Platform::LogCapture;
using Quenda::Platform::LogLevel;
using Quenda::Platform::SettingsStore;
using Quenda::Platform::Transaction;
using Quenda::Testing::IntegrityCheck;
using Quenda::Testing::SqliteCli;

constexpr int Trials = 30;
// Kills land at random moments; on a loaded machine 30 may all miss the writes, so a test goes
// on until it has seen one land inside a write, up to this many.
constexpr int MaxTrials = 300;

// The temporary files of a settings write beside file: FILE.tmp.XXXXXX.
int TemporaryFilesBeside(const std::filesystem::path& file) {
    const std::string prefix = file.filename().string() + ".tmp.";
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
        count += entry.path().filename().string().rfind(prefix, 0) == 0;
    }
    return count;
}

class KillDuringWriteTest : public Quenda::Testing::ReliabilityTest {
protected:
    std::filesystem::path file = folder / "quenda.db";

    // A kill during a transaction leaves the rollback journal behind; the next opening of the
    // file rolls it back.
    bool HotJournal() const {
        std::error_code error;
        std::filesystem::path journal = file;
        journal += "-journal";
        return std::filesystem::exists(journal, error) && std::filesystem::file_size(journal, error) > 0;
    }
};

TEST_F(KillDuringWriteTest, SavedRunsAreWholeAfterKillsAtRandomMoments) {
    int interrupted = 0;
    for (int trial = 0; trial < Trials || (interrupted == 0 && trial < MaxTrials); ++trial) {
        auto child = StartChild("save", file);
        KillAfterRandomTime(*child, 30ms);
        interrupted += HotJournal();

        ASSERT_EQ(IntegrityCheck(file), "ok\n") << "trial " << trial << ", seed " << seed;
        ASSERT_EQ(SqliteCli(file, "SELECT Fecha, count(*) FROM Entrenamiento GROUP BY Fecha HAVING count(*) != 9;"), "")
            << "trial " << trial << ", seed " << seed;
    }
    // The kills must have cut some saves in the middle, or nothing was shown.
    EXPECT_GT(interrupted, 0);

    // The application's own handle reads every run whole, with its jumps in order.
    Database db(file);
    const auto jumps = db.readAll<Entrenamiento>();
    ASSERT_FALSE(jumps.empty());
    ASSERT_EQ(jumps.size() % 9, 0u);
    for (std::size_t i = 0; i < jumps.size(); ++i) {
        EXPECT_EQ(jumps[i].Fecha, jumps[i - i % 9].Fecha);
        EXPECT_EQ(jumps[i].Secuencia, static_cast<int>(i % 9) + 1);
    }
}

TEST_F(KillDuringWriteTest, AthleteDeletionTakesTheAthleteAndAllJumpsOrNothing) {
    constexpr int Athletes = 500;
    int partial = 0;
    int interrupted = 0;
    for (int trial = 0; trial < Trials || ((partial == 0 || interrupted == 0) && trial < MaxTrials); ++trial) {
        std::filesystem::remove(file);
        {
            Database db(file);
            ASSERT_TRUE(db.ensureTable<Usuario>());
            ASSERT_TRUE(db.ensureTable<Entrenamiento>());
            Transaction transaction(db);
            std::vector<Entrenamiento> jumps;
            for (int id = 1; id <= Athletes; ++id) {
                Usuario usuario;
                usuario.ListaID = 1;
                usuario.Nombre = "Deportista " + std::to_string(id);
                usuario.Apellido = "Prueba";
                ASSERT_TRUE(db.insert(usuario));
                for (auto jump : Quenda::Testing::RunOfNine(id)) {
                    jump.UsuarioID = static_cast<std::int32_t>(db.LastInsertId());
                    jumps.push_back(jump);
                }
            }
            ASSERT_TRUE(db.insertAll(jumps));
            ASSERT_TRUE(transaction.Commit());
        }

        auto child = StartChild("delete", file);
        KillAfterRandomTime(*child, 40ms);
        interrupted += HotJournal();

        ASSERT_EQ(IntegrityCheck(file), "ok\n") << "trial " << trial << ", seed " << seed;
        // Every athlete left has all nine jumps, and no jump is left without its athlete.
        EXPECT_EQ(SqliteCli(file, "SELECT count(*) FROM Usuario u LEFT JOIN "
                                  "(SELECT UsuarioID, count(*) AS n FROM Entrenamiento GROUP BY UsuarioID) e "
                                  "ON e.UsuarioID = u.ID WHERE coalesce(e.n, 0) != 9;"),
                  "0\n")
            << "trial " << trial << ", seed " << seed;
        EXPECT_EQ(SqliteCli(file, "SELECT count(*) FROM Entrenamiento WHERE UsuarioID NOT IN (SELECT ID FROM Usuario);"),
                  "0\n")
            << "trial " << trial << ", seed " << seed;
        const int left = std::stoi(SqliteCli(file, "SELECT count(*) FROM Usuario;"));
        partial += left > 0 && left < Athletes;
    }
    EXPECT_GT(partial, 0);
    EXPECT_GT(interrupted, 0);
}

TEST_F(KillDuringWriteTest, SettingsFileHoldsTheOldOrTheNewContent) {
    const auto settings = folder / "settings.json";
    int last = 0;
    int interrupted = 0;
    for (int trial = 0; trial < Trials || ((interrupted == 0 || last == 0) && trial < MaxTrials); ++trial) {
        auto child = StartChild("settings", settings);
        KillAfterRandomTime(*child, 30ms);
        // A kill between the temporary file's creation and its rename leaves it behind.
        const bool leftOver = TemporaryFilesBeside(settings) > 0;
        interrupted += leftOver;

        LogCapture log;
        SettingsStore store(settings);
        // The next start removes it, and says so; nothing else is reported.
        EXPECT_EQ(log.entries().size(), leftOver ? 1u : 0u) << "trial " << trial;
        EXPECT_FALSE(log.Contains(LogLevel::Warning, "") || log.Contains(LogLevel::Error, ""))
            << "trial " << trial << ": " << log.entries().front().message;
        EXPECT_EQ(TemporaryFilesBeside(settings), 0) << "trial " << trial;
        ASSERT_FALSE(std::filesystem::exists(folder / "settings.json.corrupt")) << "trial " << trial;
        const std::string value = store.GetString(Quenda::Testing::SettingsKey);
        const int generation = Quenda::Testing::SettingsGeneration(value);
        // A whole generation, never a mixture, and never older than the one seen before.
        ASSERT_TRUE(value.empty() || generation > 0) << "trial " << trial << ", seed " << seed;
        ASSERT_GE(generation, last) << "trial " << trial << ", seed " << seed;
        last = generation;
    }
    EXPECT_GT(last, 0);
    EXPECT_GT(interrupted, 0);
}

}  // namespace
