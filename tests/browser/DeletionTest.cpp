// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BrowserFixture.h"
#include "support/SqliteCli.h"
#include "platform/log/LogCapture.h"
#include "browser/DeleteEntrenamiento.h"
#include "browser/DeleteLista.h"
#include "browser/DeleteUsuario.h"
#include "browser/LIDBEntrenamientos.h"
#include "browser/LIDBListas.h"
#include "browser/LIDBUsuarios.h"
#include "platform/db/TestPostgresServer.h"

namespace Quenda::Testing {
namespace {

// Checks deleting a list, an athlete or a run, from the chosen row to what is left in the tables.
// A case inserts data, describes the screen with UseScreen, calls Show(), selects a row, opens the
// panel where its text matters and calls Delete(). List and deleter share one toggle group, which
// carries the choice. Athletes go with their list and jumps with their athlete; a refused or
// failed deletion leaves the tables as they were. Store selects the SQLite file or a PostgreSQL
// server for the parameterised cases; those on wide keys, text keys and log text use the file.
enum class Store { File, Server };

// A list screen with its hidden confirmation panel, on the file or, for the cases that hold
// on any store, on a server of the test's own.
class DeletionTest : public BrowserTest {
protected:
    // Setting the pointer is what switches StoreLocation() to the server. If the server is not
    // ready, the failure carries its own explanation.
    void UseServer() {
        server = std::make_unique<TestPostgresServer>();
        ASSERT_TRUE(server->Ready()) << server->Problem();
    }
    // A null server means the base fixture's file, so a plain TEST_F needs no set-up of its own.
    Platform::DatabaseLocation StoreLocation() const override {
        return server ? Platform::DatabaseLocation::Server(server->SocketConnection()) : BrowserTest::StoreLocation();
    }

    std::unique_ptr<TestPostgresServer> server;

    template <class L, class D>
    void UseScreen(const std::string& warning) {
        // Stored and run later, hence the copy of warning. The panel is hidden before the deleter
        // is added, so the placeholder is filled in when a test activates the panel and not while
        // the screen is being built.
        layout = [this, warning](Platform::ScreenObject& root) {
            auto& list = root.AddComponent<L>();
            WireList(list);
            list.dbManager = *dbComponent;
            Platform::ScreenObject& panel = root.AddChild("panelEliminar");
            panel.SetActive(false);
            auto& label = panel.AddChild("msjAdvertencia").AddComponent<Platform::Label>();
            label.text = warning;
            auto& del = panel.AddComponent<D>();
            del.dbManager = *dbComponent;
            // The same group the list rows belong to: the deleter learns from it which row is
            // chosen.
            del.toggleGroup = *group;
            del.msjAdvertencia = label;
        };
    }

    Platform::ScreenObject& Panel() { return *runtime().root().Find("panelEliminar"); }
    // Looks the deleter up by its base class, so one accessor serves the three kinds. It finds the
    // component in the hidden panel too, and some cases call Delete() without ever showing it.
    DeleteBase& Deleter() { return Find<DeleteBase>(); }

    // Gives one entry per jump, not per run: a run of two jumps by athlete 5 reads {5, 5}.
    // Comparing the whole vector shows both whose jumps remain and how many.
    std::vector<int> JumpOwners() {
        std::vector<int> owners;
        for (const auto& e : db->readAll<Models::Entrenamiento>()) owners.push_back(e.UsuarioID);
        return owners;
    }
    // The IDs are held as int, so this suits rows with small keys; the wide-key cases also look at
    // the file with SqliteCli.
    std::vector<int> UsuarioIds() {
        std::vector<int> ids;
        for (const auto& u : db->readAll<Models::Usuario>()) ids.push_back(u.ID);
        return ids;
    }
};

// The cases that hold on any store: each runs on the file and on a server.
class DeletionOnEveryStoreTest : public DeletionTest, public ::testing::WithParamInterface<Store> {
protected:
    // The server comes first, because the base set-up must already find the store this case is
    // meant for.
    void SetUp() override {
        if (GetParam() == Store::Server) UseServer();
        BrowserTest::SetUp();
    }
};

TEST_P(DeletionOnEveryStoreTest, ListRemovesItsAthletesAndAllTheirJumps) {
    const int lista = InsertLista("Juveniles");
    const int otra = InsertLista("Mayores");
    // Athletes 3 and 7 belong to the list; the others to another list.
    for (int id = 1; id <= 8; ++id) InsertUsuario(id == 3 || id == 7 ? lista : otra, "N", "A" + std::to_string(id));
    // Athlete 3 has an ordinary run and a test, athlete 7 a test alone, so a deletion limited to
    // one kind or to the first athlete would leave jumps behind. Athlete 5 is in the other list
    // and must keep both jumps.
    InsertRun(3, 1000, 2);
    InsertRun(3, 2000, 9, true);
    InsertRun(7, 1000, 1, true);
    InsertRun(5, 1000, 2);
    UseScreen<LIDBListas, DeleteLista>("¿Borrar %name%?");
    Show();
    ASSERT_EQ(RowNames(), (std::vector<std::string>{"Juveniles", "Mayores"}));
    Select(1);
    Panel().SetActive(true);
    EXPECT_EQ(Deleter().msjAdvertencia->text, "¿Borrar Juveniles?");
    Deleter().Delete();
    // Delete() changes the tables at once, but the rows on screen follow when the frames run and
    // the screen is loaded again.
    Frames();

    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Mayores"})) << "the screen was loaded again";
    EXPECT_EQ(db->readAll<Models::Lista>().size(), 1u);
    EXPECT_EQ(UsuarioIds(), (std::vector<int>{1, 2, 4, 5, 6, 8}));
    EXPECT_EQ(JumpOwners(), (std::vector<int>{5, 5}));
}

TEST_P(DeletionOnEveryStoreTest, ListWithoutAthletesOnAFreshInstallation) {
    // Neither "Usuario" nor "Entrenamiento" exists yet: there is nothing to remove there.
    InsertLista("Vacía");
    UseScreen<LIDBListas, DeleteLista>("%name%");
    Show();
    Select(1);
    Deleter().Delete();
    Frames();
    EXPECT_TRUE(db->readAll<Models::Lista>().empty());
    EXPECT_TRUE(RowNames().empty());
    // Deleting must not create the missing table as a side effect.
    EXPECT_FALSE(db->TableExists("Usuario"));

    // With both tables present and no athlete in the list, no jump goes.
    InsertLista("Vacía");
    // This athlete gets ID 1 and belongs to list 99, so the run inserted next has an owner outside
    // the list being deleted.
    InsertUsuario(99, "Otro", "Equipo");
    InsertRun(1, 1000, 2);
    Show();
    Select(1);
    Deleter().Delete();
    EXPECT_TRUE(db->readAll<Models::Lista>().empty());
    EXPECT_EQ(JumpOwners(), (std::vector<int>{1, 1}));
}

TEST_P(DeletionOnEveryStoreTest, AthleteRemovesTestAndNonTestJumps) {
    const int ana = InsertUsuario(1, "Ana", "Pérez");
    const int luis = InsertUsuario(1, "Luis", "Abad");
    InsertRun(ana, 1000, 3);
    InsertRun(ana, 2000, 9, true);
    InsertRun(luis, 1000, 2);
    settings().SetInt("Lista", 1);
    UseScreen<LIDBUsuarios, DeleteUsuario>("Se borrará a %name% con todos sus saltos.");
    Show();
    // Ana was inserted first but sorts second, after "Abad, Luis", so she is row 2.
    Select(2);
    Panel().SetActive(true);
    EXPECT_EQ(Deleter().msjAdvertencia->text, "Se borrará a Pérez, Ana con todos sus saltos.");
    Deleter().Delete();
    EXPECT_EQ(UsuarioIds(), (std::vector<int>{luis}));
    EXPECT_EQ(JumpOwners(), (std::vector<int>{luis, luis}));
}

TEST_P(DeletionOnEveryStoreTest, RunLeavesTheSameDaysOtherRuns) {
    const int ana = InsertUsuario(1, "Ana", "Pérez");
    const std::int64_t day = Platform::DateTime(2024, 3, 5).SecondsSinceEpochAsIfUtc();
    InsertRun(ana, day + 9 * 3600, 3);
    InsertRun(ana, day + 10 * 3600, 2);
    // A run is identified by athlete and Fecha together. Deleting by Fecha alone would also remove
    // these four jumps; the total of 6 below is these 4 plus the 2 of the 10:00 run.
    InsertRun(2, day + 9 * 3600, 4);  // another athlete, same Fecha
    settings().SetInt("Usuario", ana);
    settings().SetString("Dias", std::to_string(day));
    UseScreen<LIDBEntrenamientos, DeleteEntrenamiento>("¿Borrar el entrenamiento %name%?");
    Show();
    ASSERT_EQ(RowNames(), (std::vector<std::string>{"05/03/2024 09:00 (3)", "05/03/2024 10:00 (2)"}));
    Select(1);
    Deleter().Delete();
    Frames();
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"05/03/2024 10:00 (2)"}));
    const auto left = db->readAll<Models::Entrenamiento>();
    EXPECT_EQ(std::count_if(left.begin(), left.end(), [](const auto& e) { return e.UsuarioID == 2; }), 4);
    EXPECT_EQ(left.size(), 6u);
}

TEST_P(DeletionOnEveryStoreTest, WarningStartsFromItsTemplateEveryShowing) {
    InsertLista("Alevines");
    InsertLista("Benjamines");
    UseScreen<LIDBListas, DeleteLista>("%name% y %name%");
    Show();
    Select(1);
    Panel().SetActive(true);
    // Every occurrence of the placeholder is replaced, not just the first.
    EXPECT_EQ(Deleter().msjAdvertencia->text, "Alevines y Alevines");
    Panel().SetActive(false);
    Select(2);
    Panel().SetActive(true);
    // The second showing works because the text is made from originalMsgAdvertencia. Made from the
    // label, it would find no placeholder left and still name Alevines.
    EXPECT_EQ(Deleter().msjAdvertencia->text, "Benjamines y Benjamines");
    EXPECT_EQ(Deleter().originalMsgAdvertencia, "%name% y %name%");

    // Inserted text must not be searched again: a loop that rescanned its own output would find
    // the placeholder forever.
    Deleter().ReplaceText("%name%");
    EXPECT_EQ(Deleter().msjAdvertencia->text, "%name% y %name%") << "a name holding the placeholder";
}

TEST_P(DeletionOnEveryStoreTest, AFailingStatementLeavesEverythingInPlace) {
    const int lista = InsertLista("Juveniles");
    const int ana = InsertUsuario(lista, "Ana", "Pérez");
    // The triggers fire once for each deleted jump, so at least one jump must exist for the
    // deletion to fail.
    InsertRun(ana, 1000, 3);
    if (server) {
        // The closing select gives psql a row to print, so an empty output can be taken as
        // failure.
        ASSERT_NE(server->Psql("create function no_borrar() returns trigger language plpgsql as "
                               "$$ begin raise exception 'prohibido'; end $$; "
                               "create trigger no_borrar before delete on \"Entrenamiento\" "
                               "for each row execute function no_borrar(); select 1"),
                  "");
    } else {
        // In SQLite, ABORT undoes the failing statement but leaves the transaction open. Whatever
        // was deleted earlier in it comes back only if the deleter rolls back.
        ASSERT_GE(db->execute("CREATE TRIGGER no_borrar BEFORE DELETE ON Entrenamiento "
                              "BEGIN SELECT RAISE(ABORT, 'prohibido'); END"),
                  0);
    }
    UseScreen<LIDBListas, DeleteLista>("%name%");
    Show();
    Select(1);
    Platform::ScreenObject* before = &runtime().root();
    Deleter().Delete();
    EXPECT_EQ(&runtime().root(), before) << "the screen is not loaded again";
    EXPECT_EQ(db->readAll<Models::Lista>().size(), 1u);
    EXPECT_EQ(UsuarioIds(), (std::vector<int>{ana}));
    EXPECT_EQ(JumpOwners().size(), 3u);

    // The athlete and the run deletions roll back the same way.
    settings().SetInt("Lista", lista);
    UseScreen<LIDBUsuarios, DeleteUsuario>("%name%");
    Show();
    Select(1);
    Deleter().Delete();
    EXPECT_EQ(UsuarioIds(), (std::vector<int>{ana}));
    EXPECT_EQ(JumpOwners().size(), 3u);
}

// A key beyond 32 bits, as another program or a long-used file may hold.
constexpr std::int64_t WideKey = (std::int64_t{1} << 32) + 1;

TEST_F(DeletionTest, AListWhoseKeyNeedsMoreThan32BitsIsExactlyTheOneDeleted) {
    // Gets ID 1, which is also the lower half of WideKey: 4294967297 cut to 32 bits is 1. A
    // narrowed key would delete this list in place of the chosen one.
    const int uno = InsertLista("Uno");
    const int ana = InsertUsuario(uno, "Ana", "Pérez");
    InsertRun(ana, 1000, 3);
    ASSERT_EQ(db->execute("INSERT INTO Lista(ID, Nombre) VALUES (?, 'Grande')", {WideKey}), 1);
    Models::Usuario luis;
    luis.ListaID = WideKey;
    luis.Nombre = "Luis";
    luis.Apellido = "Gómez";
    ASSERT_TRUE(db->insert(luis));
    // Read before InsertRun, whose own inserts would change the last ID.
    const auto luisId = db->LastInsertId();
    InsertRun(static_cast<int>(luisId), 2000, 2);

    UseScreen<LIDBListas, DeleteLista>("%name%");
    Show();
    // "Grande" sorts first, so row 1 is the list with the wide key.
    ASSERT_EQ(RowNames(), (std::vector<std::string>{"Grande", "Uno"}));
    Select(1);
    Deleter().Delete();
    Frames();

    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Uno"}));
    // Reads the key straight from the file, past the models, so no conversion there can hide which
    // row is left.
    EXPECT_EQ(SqliteCli(dbFile, "SELECT ID FROM Lista;"), "1\n");
    EXPECT_EQ(UsuarioIds(), (std::vector<int>{ana}));
    EXPECT_EQ(JumpOwners(), (std::vector<int>{ana, ana, ana}));
}

TEST_F(DeletionTest, AnAthleteWhoseKeyNeedsMoreThan32BitsIsExactlyTheOneDeleted) {
    const int lista = InsertLista("Juveniles");
    const int ana = InsertUsuario(lista, "Ana", "Pérez");
    InsertRun(ana, 1000, 3);
    ASSERT_EQ(db->execute("INSERT INTO Usuario(ID, ListaID, Nombre, Apellido) VALUES (?, ?, 'Luis', 'Gómez')",
                          {WideKey, std::int64_t{lista}}),
              1);
    // Written in SQL so that the owner keeps its full 64-bit key. Cut to 32 bits it would be 1,
    // Ana's ID in this fresh table, and her jumps would be at stake.
    ASSERT_EQ(db->execute("INSERT INTO Entrenamiento(UsuarioID, Fecha, TipoSalto, TiempoVuelo, Altura, Velocidad) "
                          "VALUES (?, 2000, 'Squat Jump', 0.5, 30, 1)",
                          {WideKey}),
              1);
    settings().SetInt64("Lista", lista);
    UseScreen<LIDBUsuarios, DeleteUsuario>("%name%");
    Show();
    ASSERT_EQ(RowNames(), (std::vector<std::string>{"Gómez, Luis", "Pérez, Ana"}));
    Select(1);
    Deleter().Delete();
    Frames();

    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Pérez, Ana"}));
    EXPECT_EQ(UsuarioIds(), (std::vector<int>{ana}));
    // Two counts are needed: this one shows that Ana kept her three jumps, the next that no others
    // remain.
    EXPECT_EQ(SqliteCli(dbFile, "SELECT count(*) FROM Entrenamiento WHERE UsuarioID = " + std::to_string(ana) + ";"),
              "3\n");
    EXPECT_EQ(SqliteCli(dbFile, "SELECT count(*) FROM Entrenamiento;"), "3\n");
}

TEST_F(DeletionTest, AKeyStoredAsTextIsNeverConvertedAndItsDeletionIsRefusedOnScreen) {
    // Another program made the table with text keys: "4294967297" read as a 32-bit number
    // would be 1, and "1" names the other list.
    ASSERT_GE(db->execute("CREATE TABLE \"Lista\"(\"ID\" text primary key not null, \"Nombre\" varchar(140) not null)"), 0);
    ASSERT_EQ(db->execute("INSERT INTO Lista(ID, Nombre) VALUES ('1', 'Uno'), ('4294967297', 'Grande')"), 2);
    // Ana belongs to list 1. If the chosen key were narrowed to 1, she and her jumps would go too,
    // which the last checks would notice.
    const int ana = InsertUsuario(1, "Ana", "Pérez");
    InsertRun(ana, 1000, 3);

    UseScreen<LIDBListas, DeleteLista>("¿Borrar %name%?");
    Show();
    ASSERT_EQ(RowNames(), (std::vector<std::string>{"Grande", "Uno"}));
    Select(1);
    Panel().SetActive(true);
    Platform::ScreenObject* before = &runtime().root();
    // Capturing starts just before the deletion, leaving out messages from loading the screen.
    Platform::LogCapture log;
    Deleter().Delete();
    // Runs the frames before comparing the roots, so that a requested reload would have taken
    // place and would show.
    Frames();

    EXPECT_EQ(&runtime().root(), before) << "the screen is not loaded again";
    EXPECT_NE(Deleter().msjAdvertencia->text.find("no se puede borrar"), std::string::npos)
        << Deleter().msjAdvertencia->text;
    EXPECT_NE(Deleter().msjAdvertencia->text.find("No se borró nada"), std::string::npos);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Borrado rechazado"));
    // Joining the key as text shows that both keys are still spelled as they were inserted.
    EXPECT_EQ(SqliteCli(dbFile, "SELECT ID || '=' || Nombre FROM Lista ORDER BY Nombre;"), "4294967297=Grande\n1=Uno\n");
    EXPECT_EQ(UsuarioIds(), (std::vector<int>{ana}));
    EXPECT_EQ(JumpOwners().size(), 3u);
}

TEST_F(DeletionTest, ARefusedDeletionLogsTheRowsKeyAndNeverItsName) {
    const int lista = InsertLista("Juveniles");
    // The name starts with a terminal colour sequence. Written to a log, it could change how the
    // output looks, which makes it a good probe for names that get there.
    const int ana = InsertUsuario(lista, "\x1b[31mAna", "Pérez");
    settings().SetInt64("Lista", lista);
    UseScreen<LIDBUsuarios, DeleteUsuario>("%name%");
    Show();
    Select(1);
    Panel().SetActive(true);
    // Another program deletes the athlete while the panel is open.
    ASSERT_EQ(db->execute("DELETE FROM Usuario WHERE ID = ?", {std::int64_t{ana}}), 1);
    Platform::LogCapture log;
    Deleter().Delete();

    // The user sees the full name as stored, while the log entry below has the same sentence with
    // the ID in its place.
    EXPECT_EQ(Deleter().msjAdvertencia->text,
              "El deportista «Pérez, \x1b[31mAna» ya no está en la base de datos. No se borró nada.");
    // Exactly one entry, so the name cannot have slipped out in a second message either.
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].message, "Borrado rechazado: El deportista «" + std::to_string(ana) +
                                            "» ya no está en la base de datos. No se borró nada.");
}

// Runs each TEST_P once per store. The lambda gives the two variants readable names, which must
// differ and may hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Stores, DeletionOnEveryStoreTest, ::testing::Values(Store::File, Store::Server),
                         [](const auto& info) { return info.param == Store::File ? "Archivo" : "Servidor"; });

}  // namespace
}  // namespace Quenda::Testing
