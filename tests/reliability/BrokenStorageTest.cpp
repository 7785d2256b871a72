// SPDX-License-Identifier: GPL-3.0-or-later
// A database file that is not a database, is read-only, is locked by another process, or a
// disk that is full: no crash, an error in the log, and the user's file never written over.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "platform/db/Database.h"
#include "platform/db/SqliteDriver.h"
#include "platform/log/LogCapture.h"
#include "platform/settings/SettingsStore.h"
#include "records/Entrenamiento.h"
#include "records/Usuario.h"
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

TEST_F(BrokenStorageTest, ADatabaseLockedByAnotherProcessIsReportedBusyRetriedAndUntouched) {
    SaveOneRun();
    const std::string before = ReadBytes(file);
    Database early(file);
    ASSERT_TRUE(early.IsOpen());

    ChildProcess locker({"sqlite3", file.string()}, {.pipeStdin = true});
    ASSERT_TRUE(locker.WriteStdin("BEGIN EXCLUSIVE;\nSELECT 'locked';\n"));
    ASSERT_EQ(locker.ReadLine(10s), "locked");
    std::unique_ptr<Database> late;
    {
        LogCapture log;
        // Opened while locked: the file cannot even be read, so the handle stays closed.
        late = std::make_unique<Database>(file);
        EXPECT_FALSE(late->IsOpen());
        EXPECT_EQ(late->state(), Database::State::Busy);
        // Opened before: saving fails at once as busy, and keeps nothing.
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(early.insertAll(RunOfNine(2)));
        // A frame never waits out a long timeout for a lock another program keeps.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
        EXPECT_TRUE(early.LastFailureWasBusy());
        EXPECT_EQ(early.state(), Database::State::Busy);
        EXPECT_NE(early.StatusText().find("Otro programa está usando la base de datos"), std::string::npos)
            << early.StatusText();
        EXPECT_FALSE(early.Retry());
        EXPECT_FALSE(late->Retry());
        EXPECT_GE(log.entries().size(), 2u);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "otro programa está usando la base de datos"));
    }
    ASSERT_TRUE(locker.WriteStdin("ROLLBACK;\n.quit\n"));
    locker.CloseStdin();
    EXPECT_EQ(ChildProcess::ExitCode(locker.Wait()), 0);
    EXPECT_EQ(ReadBytes(file), before);

    // Once the lock is gone a retry says so, and the same run saves on the same handle.
    EXPECT_TRUE(early.Retry());
    EXPECT_EQ(early.state(), Database::State::Ready);
    EXPECT_EQ(early.StatusText(), "");
    EXPECT_TRUE(early.insertAll(RunOfNine(2)));
    EXPECT_EQ(early.readAll<Entrenamiento>().size(), 18u);
    // The handle opened during the lock opens on its next try.
    EXPECT_TRUE(late->Retry());
    EXPECT_TRUE(late->IsOpen());
    EXPECT_EQ(late->readAll<Entrenamiento>().size(), 18u);
}

// A large file is checked on a thread of its own: the first screen reads at once, and a save
// made before the check answers waits as it would for another program's lock.
struct LargeFileCase {
    const char* name;
    bool damaged;
};

TEST_F(BrokenStorageTest, ALargeFileIsReadAtOnceAndWrittenOnlyOnceItsCheckAnswers) {
    for (const LargeFileCase& large : {LargeFileCase{"sano", false}, LargeFileCase{"dañado", true}}) {
        SCOPED_TRACE(large.name);
        // Made under another name, so that this file is new to the application, as it is
        // when the application starts.
        const std::filesystem::path made = folder / (std::string(large.name) + ".db");
        {
            Database db(made);
            ASSERT_TRUE(db.ensureTable<Entrenamiento>());
            ASSERT_TRUE(db.insertAll(RunOfNine(1)));
            // Pages of filler after the jumps, well past the size checked on opening.
            ASSERT_GE(db.execute("create table Relleno(Datos blob)"), 0);
            ASSERT_EQ(db.execute("with recursive n(i) as (select 1 union all select i + 1 from n where i < 64000) "
                                 "insert into Relleno select randomblob(1000) from n"),
                      64000);
        }
        std::filesystem::copy_file(made, file, std::filesystem::copy_options::overwrite_existing);
        ASSERT_GT(std::filesystem::file_size(file), 4 * Quenda::Platform::SqliteDriver::SynchronousCheckBytes);
        if (large.damaged) {
            const auto size = std::filesystem::file_size(file);
            const std::size_t page = 4096;
            std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
            out.seekp(static_cast<std::streamoff>((size / page - 2) * page));
            out << Garbage(page);
        }
        const std::string before = ReadBytes(file);

        LogCapture log;
        Database db(file);
        ASSERT_TRUE(db.IsOpen());
        EXPECT_EQ(db.readAll<Entrenamiento>().size(), 9u);
        EXPECT_FALSE(db.insertAll(RunOfNine(2))) << "a write before the check answers waits";
        // A damaged page may be found before the write comes; either way nothing is written.
        if (!large.damaged || db.state() == Database::State::Busy) {
            EXPECT_TRUE(db.LastFailureWasBusy());
            EXPECT_EQ(db.state(), Database::State::Busy);
            EXPECT_NE(db.StatusText().find("Se está comprobando la base de datos"), std::string::npos)
                << db.StatusText();
        }
        EXPECT_EQ(ReadBytes(file), before);

        for (int tries = 0; tries < 3000 && !db.Retry() && db.state() == Database::State::Busy; ++tries)
            std::this_thread::sleep_for(10ms);
        if (large.damaged) {
            EXPECT_EQ(db.state(), Database::State::Damaged);
            EXPECT_TRUE(db.IsReadOnly());
            EXPECT_TRUE(log.Contains(LogLevel::Error, "dañada"));
            EXPECT_FALSE(db.insertAll(RunOfNine(2)));
            EXPECT_EQ(db.execute("delete from Relleno"), -1);
            EXPECT_EQ(ReadBytes(file), before);
        } else {
            EXPECT_EQ(db.state(), Database::State::Ready);
            EXPECT_EQ(db.StatusText(), "");
            EXPECT_TRUE(db.insertAll(RunOfNine(2)));
            EXPECT_EQ(db.readAll<Entrenamiento>().size(), 18u);
        }
    }
}

TEST_F(BrokenStorageTest, ADamagedDatabaseIsOpenedReadOnlySaidOnScreenAndNeverWritten) {
    {
        Database db(file);
        ASSERT_TRUE(db.ensureTable<Entrenamiento>());
        for (int run = 1; run <= 60; ++run) {
            auto jumps = RunOfNine(run);
            for (auto& jump : jumps) jump.Comentario = std::string(120, 'c');
            ASSERT_TRUE(db.insertAll(jumps));
        }
    }
    // A page in the middle of the jumps' table is overwritten, as a failing disk may leave it.
    const auto size = std::filesystem::file_size(file);
    const std::size_t page = 4096;
    ASSERT_GT(size, 8 * page);
    {
        std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
        out.seekp(static_cast<std::streamoff>((size / page - 2) * page));
        out << Garbage(page);
    }
    ASSERT_NE(IntegrityCheck(file), "ok\n");
    const std::string before = ReadBytes(file);

    LogCapture log;
    Database db(file);
    EXPECT_TRUE(db.IsOpen());
    EXPECT_TRUE(db.IsReadOnly());
    EXPECT_EQ(db.state(), Database::State::Damaged);
    EXPECT_NE(db.StatusText().find("dañada"), std::string::npos) << db.StatusText();
    EXPECT_NE(db.StatusText().find(file.string()), std::string::npos) << db.StatusText();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "dañada"));
    // Every write is refused before it reaches the file.
    EXPECT_FALSE(db.insertAll(RunOfNine(100)));
    Entrenamiento first;
    first.ID = 1;
    EXPECT_EQ(db.deleteByKey(first), -1);
    EXPECT_EQ(db.update(first), -1);
    EXPECT_EQ(db.execute("DELETE FROM Entrenamiento WHERE Fecha = ?", {std::int64_t{1}}), -1);
    EXPECT_TRUE(db.ensureTable<Entrenamiento>()) << "the table is whole: nothing to add";
    EXPECT_FALSE(db.ensureTable<Quenda::Models::Usuario>()) << "a table would have to be made";
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"quenda.db"}));
}

TEST_F(BrokenStorageTest, ATableLackingAColumnOfTheModelIsReportedAndNeitherReadNorWritten) {
    // A foreign "Usuario" without "Apellido": with double-quoted texts allowed, every athlete
    // would read "Apellido" as a surname.
    ASSERT_EQ(SqliteCli(file, "CREATE TABLE Usuario(ID integer primary key autoincrement not null, "
                              "ListaID integer not null, Nombre varchar(140) not null, FechaNac varchar(140), "
                              "Sexo varchar(1), Altura integer, Peso float, Equipo varchar(140), "
                              "Observacion varchar(140)); INSERT INTO Usuario(ListaID, Nombre) VALUES (1, 'Ana');"),
              "");
    const std::string schema = SqliteCli(file, ".schema");
    const std::string before = ReadBytes(file);

    LogCapture log;
    Database db(file);
    EXPECT_FALSE(db.ensureTable<Quenda::Models::Usuario>());
    EXPECT_TRUE(db.readAll<Quenda::Models::Usuario>().empty());
    EXPECT_TRUE(db.readWhere<Quenda::Models::Usuario>("where ListaID = ?", {std::int64_t{1}}).empty());
    Quenda::Models::Usuario luis;
    luis.ListaID = 1;
    luis.Nombre = "Luis";
    luis.Apellido = "Gómez";
    EXPECT_FALSE(db.insert(luis));
    luis.ID = 1;
    EXPECT_EQ(db.update(luis), -1);
    EXPECT_EQ(db.deleteByKey(luis), -1);
    EXPECT_NE(db.StatusText().find("«Apellido»"), std::string::npos) << db.StatusText();
    EXPECT_NE(db.StatusText().find("«Usuario»"), std::string::npos) << db.StatusText();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no tiene la columna Apellido"));
    // A double-quoted name the table lacks is an error, never a text.
    bool read = false;
    EXPECT_FALSE(db.select("SELECT \"Apellido\" FROM Usuario", {}, [&read](auto&) { read = true; }));
    EXPECT_FALSE(read);
    EXPECT_EQ(SqliteCli(file, ".schema"), schema);
    EXPECT_EQ(ReadBytes(file), before);
}

TEST_F(BrokenStorageTest, AJumpTableOfAnEarlierVersionGainsOnlyTheColumnsAddedLater) {
    // Before "Secuencia" and "IsTest" existed; any other missing column is not the model's.
    ASSERT_EQ(SqliteCli(file, "CREATE TABLE Entrenamiento(ID integer primary key autoincrement not null, "
                              "UsuarioID integer not null, Fecha bigint not null, TipoSalto varchar(140) not null, "
                              "TiempoTotal float, TiempoContacto float, TiempoVuelo float not null, "
                              "Altura float not null, Velocidad float not null, Q float, "
                              "Despegue varchar(140), Comentario varchar(140));"
                              "INSERT INTO Entrenamiento(UsuarioID, Fecha, TipoSalto, TiempoVuelo, Altura, Velocidad)"
                              " VALUES (1, 5, 'Squat Jump', 0.5, 30, 1);"),
              "");
    Database db(file);
    ASSERT_TRUE(db.ensureTable<Entrenamiento>());
    const auto jumps = db.readAll<Entrenamiento>();
    ASSERT_EQ(jumps.size(), 1u);
    EXPECT_EQ(jumps[0].Secuencia, 1);
    EXPECT_FALSE(jumps[0].IsTest);
    EXPECT_EQ(db.StatusText(), "");
}

TEST_F(BrokenStorageTest, StoredTextLongerThanItsColumnReadsCutAndStaysWholeInTheFile) {
    const std::string name = std::string(135, 'a') + "ñññññññññ";  // 144 characters
    Database db(file);
    ASSERT_TRUE(db.ensureTable<Quenda::Models::Usuario>());
    Quenda::Models::Usuario usuario;
    usuario.ListaID = 1;
    usuario.Nombre = name;
    usuario.Apellido = std::string(140, 'b');
    usuario.Sexo = "MF";
    ASSERT_TRUE(db.insert(usuario));

    LogCapture log;
    const auto read = db.readAll<Quenda::Models::Usuario>();
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].Nombre, std::string(135, 'a') + "ññññ…");
    EXPECT_EQ(read[0].Apellido, std::string(140, 'b')) << "exactly its column's length";
    EXPECT_EQ(read[0].Sexo, "…");
    EXPECT_EQ(db.readWhere<Quenda::Models::Usuario>("where ID = ?", {read[0].ID}).at(0).Nombre, read[0].Nombre);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cortados"));
    // The cut is in what is read, never written back.
    EXPECT_EQ(SqliteCli(file, "SELECT length(Nombre), Sexo FROM Usuario;"), "144|MF\n");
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
