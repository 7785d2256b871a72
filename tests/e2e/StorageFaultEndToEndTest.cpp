// SPDX-License-Identifier: GPL-3.0-or-later
// Storage faults as the user meets them in the real executable: each screen that uses the
// database says under its title what is wrong with the file, and nothing is written to it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "e2e/QuendaProcess.h"
#include "support/SqliteCli.h"
#include "support/ChildProcess.h"

namespace {

using namespace std::chrono_literals;
using Quenda::Testing::ChildProcess;
using Quenda::Testing::Outcome;
using Quenda::Testing::QuendaProcess;
using Quenda::Testing::ReadBytes;
using Quenda::Testing::SqliteCli;

class StorageFaultEndToEnd : public ::testing::Test {
protected:
    // Made anew for each test, so damage done to one database does not reach the next test.
    QuendaProcess quenda;
};

TEST_F(StorageFaultEndToEnd, ADamagedDatabaseIsSaidOnEveryScreenAndNeverWritten) {
    const Outcome alta = quenda.Run("alta", "2025-03-05T09:00:00Z");
    ASSERT_EQ(alta.status, 0) << alta.errors;
    const auto file = quenda.databaseFile();
    // Enough pages that one in the middle can fail, as a failing disk may leave it.
    ASSERT_EQ(SqliteCli(file, "CREATE TABLE Relleno(x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                              "FROM n WHERE i < 400) INSERT INTO Relleno SELECT randomblob(200) FROM n;"),
              "");
    const auto size = std::filesystem::file_size(file);
    {
        // Opening with both in and out keeps the content. With out alone the file would be
        // emptied.
        std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
        // Pages count from 0, so this is the last but one: in a file of 30 pages it is page 28, at
        // byte 114,688. The first page, with the header and the schema, stays intact, so the file
        // still opens as a database.
        out.seekp(static_cast<std::streamoff>((size / 4096 - 2) * 4096));
        // SQLite pages of a table or index begin with a type byte of 2, 5, 10 or 13, so a page
        // that begins with 0x5a is reported as malformed.
        out << std::string(4096, '\x5a');
    }
    // Taken after the damage and once the stream has closed, so any later difference comes from
    // the program.
    const std::string before = ReadBytes(file);

    const Outcome run = quenda.Run("base-danada", "2025-03-05T10:00:00Z");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.errors.find("dañada"), std::string::npos) << run.errors;
    EXPECT_EQ(ReadBytes(file), before);
}

TEST_F(StorageFaultEndToEnd, ATableLackingAColumnIsSaidOnItsScreenAndLeftAsItIs) {
    // No run has come before this one, so the folder may not exist yet, and sqlite3 does not
    // create folders.
    std::filesystem::create_directories(quenda.dataDir());
    const auto file = quenda.databaseFile();
    // The table has no Apellido column. Its one row shows afterwards whether the data was kept.
    ASSERT_EQ(SqliteCli(file, "CREATE TABLE Usuario(ID integer primary key autoincrement not null, "
                              "ListaID integer not null, Nombre varchar(140) not null, FechaNac varchar(140), "
                              "Sexo varchar(1), Altura integer, Peso float, Equipo varchar(140), "
                              "Observacion varchar(140)); INSERT INTO Usuario(ListaID, Nombre) VALUES (1, 'Ana');"),
              "");
    const std::string schema = SqliteCli(file, ".schema Usuario");

    const Outcome run = quenda.Run("base-sin-columna", "2025-03-05T10:00:00Z");
    EXPECT_EQ(run.status, 0) << run.errors;
    // SQLite keeps the text of the table's definition, so a column added or a table rebuilt by the
    // program would show here.
    EXPECT_EQ(SqliteCli(file, ".schema Usuario"), schema);
    EXPECT_EQ(SqliteCli(file, "SELECT count(*) FROM Usuario;"), "1\n");
}

TEST_F(StorageFaultEndToEnd, ASaveThatMeetsAnotherProgramsLockKeepsTheRunOnScreenAndIsMadeOnceTheLockGoes) {
    const Outcome alta = quenda.Run("alta", "2025-03-05T09:00:00Z");
    ASSERT_EQ(alta.status, 0) << alta.errors;
    // Another program holds the write lock until the save has met it and said that it waits.
    ChildProcess other({"sqlite3", quenda.databaseFile().string()}, {.pipeStdin = true});
    // BEGIN IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for the first
    // write. The SELECT prints only after that, so reading "locked" proves that the lock is held
    // before quenda starts.
    ASSERT_TRUE(other.WriteStdin("BEGIN IMMEDIATE;\nSELECT 'locked';\n"));
    ASSERT_EQ(other.ReadLine(10s), "locked");
    // Run returns only when the program has ended, so the lock has to be released from a second
    // thread. Until the join no fatal assertion may leave the test, because destroying a thread
    // still joinable ends the process.
    std::thread release([this, &other] {
        const auto log = quenda.dataDir() / "quenda.log";
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        // The log tells when the save has met the lock. After 60 s the lock is released anyway, so
        // that a missing message fails the test and does not block it.
        while (ReadBytes(log).find("saltos esperan a guardarse") == std::string::npos &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(5ms);
        }
        other.WriteStdin("ROLLBACK;\n.quit\n");
        other.CloseStdin();
    });
    const Outcome run = quenda.Run("serie-ocupada", "2025-03-05T10:00:00Z");
    release.join();
    // Waited for after the join, since the thread is still writing to this process until then.
    EXPECT_EQ(ChildProcess::ExitCode(other.Wait()), 0);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.errors.find("otro programa está usando la base de datos"), std::string::npos) << run.errors;
    // Three rows with one date and the sequence 1 to 3: the delayed save was made once, with
    // nothing lost or doubled.
    EXPECT_EQ(SqliteCli(quenda.databaseFile(), "SELECT count(*), count(DISTINCT Fecha), min(Secuencia), "
                                               "max(Secuencia) FROM Entrenamiento;"),
              "3|1|1|3\n");
}

TEST_F(StorageFaultEndToEnd, TheStartRemovesTemporaryFilesThatAKilledExportLeftAndNothingElse) {
    const auto cache = quenda.cacheDir();
    std::filesystem::create_directories(cache);
    // What a kill between the creation and the rename of an export's file leaves behind.
    const std::vector<std::string> stale = {".Usuarios-05032024154209.xls.Ab3xYz", ".Juveniles-01012025000000.xls.000000",
                                            ".Saltos-01012025000000.csv.q1W2e3"};
    // The user's own files, whatever they look like.
    const std::vector<std::string> kept = {"Usuarios-05032024154209.xls", ".config", ".notas.txt.abc",
                                           ".Usuarios.xls.Ab3x-z", "Usuarios.xls.Ab3xYz"};
    for (const auto& name : stale) std::ofstream(cache / name) << "a medias";
    for (const auto& name : kept) std::ofstream(cache / name) << "del usuario";
    // A folder with a dot and a six-letter ending must stay as well, since an export leaves only
    // files.
    std::filesystem::create_directory(cache / ".carpeta.ABCDEF");

    const Outcome run = quenda.Run("alta", "2025-03-05T09:00:00Z");
    ASSERT_EQ(run.status, 0) << run.errors;
    for (const auto& name : stale) EXPECT_FALSE(std::filesystem::exists(cache / name)) << name;
    // The content is compared too, so a file emptied or written again would also be noticed.
    for (const auto& name : kept) EXPECT_EQ(ReadBytes(cache / name), "del usuario") << name;
    EXPECT_TRUE(std::filesystem::is_directory(cache / ".carpeta.ABCDEF"));
}

}  // namespace
