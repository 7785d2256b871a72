// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordingFixture.h"
#include "app/ScreenRegistry.h"
#include "platform/db/TestPostgresServer.h"
#include "records/Entrenamiento.h"
#include "recording/ModoEngine.h"

using namespace Quenda;
using namespace Quenda::Platform;

namespace {

// A series recorded on a station whose records are on a server that goes away mid-session.
class ServerSaveTest : public Quenda::Testing::RecordingFixture {
protected:
    // The athlete is written to the server over a separate connection, closed when SetUp returns.
    // A failed ASSERT here keeps the test body from running, so a server that isn't ready shows up
    // as such and not as a failed save.
    void SetUp() override {
        RecordingFixture::SetUp();
        ASSERT_TRUE(server.Ready()) << server.Problem();
        Database db(Location());
        ASSERT_TRUE(db.ensureTable<Models::Usuario>());
        Models::Usuario u;
        u.Apellido = "Ruiz";
        u.Nombre = "Ana";
        ASSERT_TRUE(db.insert(u));
    }
    DatabaseLocation Location() const { return DatabaseLocation::Server(server.SocketConnection()); }

    Quenda::Testing::TestPostgresServer server;
};

}  // namespace

TEST_F(ServerSaveTest, ASaveRefusedByAStoppedServerWaitsWithTheRunKeptAndGoesThroughOnceItIsBack) {
    // Set before Build, so that the engine works on the server and not on the fixture's file.
    store = Location();
    ModoEngine& engine = Build<ModoEngine>();
    DatabaseComponent& database = *root->GetComponent<DatabaseComponent>();
    Frame();
    form->usuarioDropdown->Choose(1);
    form->saltoDropdown->Choose(3);
    // The lines go straight to the engine. No mat is connected here, since the test is about the
    // save alone.
    for (const char* line : {"0.40", "0.50", "0.60"}) ASSERT_TRUE(engine.AddNewEntrenamiento(line));

    ASSERT_TRUE(server.Stop());
    EXPECT_FALSE(engine.Guardar());
    // rfind with position 0 asks whether the text starts with this prefix. What follows is the
    // reason for the failure, which the test leaves open.
    EXPECT_EQ(database.database().StatusText().rfind("Sin conexión con la base de datos: ", 0), 0u)
        << database.database().StatusText();
    EXPECT_EQ(engine.currentEntrenamientos().size(), 3u) << "the run stays to be saved";
    EXPECT_TRUE(engine.savePending());
    EXPECT_FALSE(engine.Guardar()) << "a waiting save is not started twice";

    ASSERT_TRUE(server.Start());
    // The background retry, once a second of the frame clock.
    Frames(90);
    EXPECT_FALSE(engine.savePending());
    EXPECT_TRUE(engine.runSaved());
    // The successful retry also clears the connection message, with no action from the coach.
    EXPECT_EQ(database.database().StatusText(), "");
    EXPECT_FALSE(engine.Guardar()) << "a saved run is not saved again";
    // Rows, distinct Fecha, lowest and highest Secuencia. 3|1|1|3 means that the three jumps were
    // stored once, as a single run numbered 1 to 3.
    EXPECT_EQ(server.Psql("select count(*), count(distinct \"Fecha\"), min(\"Secuencia\"), max(\"Secuencia\") from "
                          "\"Entrenamiento\""),
              "3|1|1|3\n");
}

namespace {

// The real series screen on a server: the run stays, the screen says why, and the save goes
// through in the background once the server is back.
class ServerSaveScreenTest : public Quenda::Testing::RecordingFixture {
protected:
    // The screen offers athletes by list, so a list is stored too and Ana belongs to it.
    // SetLocation comes before a screen is loaded, so that the screen's database component finds
    // the server.
    void SetUp() override {
        RecordingFixture::SetUp();
        ASSERT_TRUE(server.Ready()) << server.Problem();
        const DatabaseLocation location = DatabaseLocation::Server(server.SocketConnection());
        Database db(location);
        ASSERT_TRUE(db.ensureTable<Models::Lista>());
        ASSERT_TRUE(db.ensureTable<Models::Usuario>());
        ASSERT_TRUE(db.insert(Models::Lista{0, "Juveniles"}));
        Models::Usuario ana;
        ana.ListaID = 1;
        ana.Apellido = "Pérez";
        ana.Nombre = "Ana";
        ASSERT_TRUE(db.insert(ana));
        DatabaseComponent::SetLocation(location);
        Connect();
        App::RegisterScreens(runtime());
    }

    // Works the form as a coach would and returns the save button of the loaded screen. The
    // reference is good while that screen stays loaded.
    Button& RecordThreeJumps() {
        runtime().LoadScreen("Saltos");
        Frames(2);
        // The list comes first because changing it resets the athlete. The frame after each choice
        // lets the screen follow before the next one.
        Find<Dropdown>("Formulario/Lista/listaDropdown").Choose(1);
        Frame();
        Find<Dropdown>("Formulario/Usuario/usuarioDropdown").Choose(1);
        Frame();
        Find<Button>("Formulario/Inicio/btnIniciar").Click();
        for (const char* line : {"0.50", "0.48", "0.52"}) Line(line);
        Button& guardar = Find<Button>("Acciones/btnGuardar");
        EXPECT_TRUE(guardar.interactable);
        return guardar;
    }
    std::string Guardado() { return runtime().root().Find("uiGuardado")->GetComponent<Label>()->text; }

    Quenda::Testing::TestPostgresServer server;
};

}  // namespace

TEST_F(ServerSaveScreenTest, TheRunStaysOnScreenWhileTheServerIsDownAndIsSavedOnceWhenItIsBack) {
    Button& guardar = RecordThreeJumps();

    ASSERT_TRUE(server.Stop());
    // The server stops after the jumps and before this click, so the recording is whole and just
    // the save fails.
    guardar.Click();
    Frames(2);
    ScreenObject* estado = runtime().root().Find("estadoBaseDatos");
    ASSERT_NE(estado, nullptr);
    EXPECT_TRUE(estado->activeSelf());
    EXPECT_EQ(estado->GetComponent<Label>()->text.rfind("Sin conexión con la base de datos: ", 0), 0u);
    // The button is disabled although nothing is stored: the retry already has the run, and a
    // second press could add nothing.
    EXPECT_FALSE(guardar.interactable) << "the save waits in the background";
    EXPECT_EQ(Guardado(), EngineBase::SavePendingText);
    EXPECT_EQ(runtime().root().GetComponent<ModoEngine>()->currentEntrenamientos().size(), 3u);

    ASSERT_TRUE(server.Start());
    Frames(90);
    EXPECT_FALSE(estado->activeSelf());
    EXPECT_EQ(Guardado(), "3 saltos guardados para Pérez, Ana");
    // Still disabled, now because the run is saved and closed.
    EXPECT_FALSE(guardar.interactable);
    EXPECT_EQ(server.Psql("select count(*), count(distinct \"Fecha\") from \"Entrenamiento\""), "3|1\n");
}

TEST_F(ServerSaveScreenTest, ASaveTheServerRefusesForAnotherReasonIsSaidAndCanBeTriedAgain) {
    Button& guardar = RecordThreeJumps();
    // The server's own refusal, as a full disk gives.
    ASSERT_NE(server.Psql("create function lleno() returns trigger language plpgsql as $$ begin raise exception "
                          "'could not extend file: No space left on device'; end $$; create trigger lleno before "
                          "insert on \"Entrenamiento\" for each row execute function lleno(); select 1"),
              "");
    guardar.Click();
    Frames(2);
    // The server answers but rejects the insert, so the screen reports a failure and not a wait.
    // No retry is pending, which is why the button stays enabled.
    EXPECT_EQ(Guardado(), EngineBase::SaveFailedText);
    EXPECT_TRUE(guardar.interactable) << "Guardar can be pressed again";
    // The trigger rejects the insert, and no part of the run is left behind.
    EXPECT_EQ(server.Psql("select count(*) from \"Entrenamiento\""), "0\n");

    // The closing select gives Psql something to return; an empty answer would mean that the
    // trigger was not dropped.
    ASSERT_NE(server.Psql("drop trigger lleno on \"Entrenamiento\"; select 1"), "");
    guardar.Click();
    // Two frames are far less than the one-second retry, so it is the second click that stores the
    // run. The count of 3 below shows that the failed attempt added no rows.
    Frames(2);
    EXPECT_EQ(Guardado(), "3 saltos guardados para Pérez, Ana");
    EXPECT_EQ(server.Psql("select count(*) from \"Entrenamiento\""), "3\n");
}
