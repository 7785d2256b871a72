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

TEST_F(ServerSaveTest, ASaveRefusedByAStoppedServerKeepsTheRunAndSucceedsOnceItIsBack) {
    store = Location();
    ModoEngine& engine = Build<ModoEngine>(0, 1);
    DatabaseComponent& database = *root->GetComponent<DatabaseComponent>();
    Frame();
    form->usuarioDropdown->Choose(1);
    form->saltoDropdown->Choose(3);
    for (const char* line : {"0.40", "0.50", "0.60"}) ASSERT_TRUE(engine.AddNewEntrenamiento(line));

    ASSERT_TRUE(server.Stop());
    EXPECT_FALSE(engine.Guardar());
    EXPECT_EQ(database.database().StatusText().rfind("Sin conexión con la base de datos: ", 0), 0u)
        << database.database().StatusText();
    EXPECT_EQ(engine.currentEntrenamientos().size(), 3u) << "the run stays to be saved";
    EXPECT_FALSE(engine.Guardar());

    ASSERT_TRUE(server.Start());
    EXPECT_TRUE(engine.Guardar());
    EXPECT_EQ(database.database().StatusText(), "");
    EXPECT_FALSE(engine.Guardar()) << "a saved run is not saved again";
    EXPECT_EQ(server.Psql("select count(*), count(distinct \"Fecha\"), min(\"Secuencia\"), max(\"Secuencia\") from "
                          "\"Entrenamiento\""),
              "3|1|1|3\n");
}

namespace {

// The real series screen on a server: the run stays, the screen says why, "Guardar" stays.
class ServerSaveScreenTest : public Quenda::Testing::RecordingFixture {
protected:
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

    Quenda::Testing::TestPostgresServer server;
};

}  // namespace

TEST_F(ServerSaveScreenTest, TheRunStaysOnScreenWhileTheServerIsDownAndIsSavedOnceWhenItIsBack) {
    runtime().LoadScreen("Saltos");
    Frames(2);
    Find<Dropdown>("Formulario/Lista/listaDropdown").Choose(1);
    Frame();
    Find<Dropdown>("Formulario/Usuario/usuarioDropdown").Choose(1);
    Frame();
    Find<Button>("Formulario/Inicio/btnIniciar").Click();
    for (const char* line : {"0.50", "0.48", "0.52"}) Line(line);
    auto& guardar = Find<Button>("Acciones/btnGuardar");
    ASSERT_TRUE(guardar.interactable);

    ASSERT_TRUE(server.Stop());
    guardar.Click();
    Frames(2);
    ScreenObject* estado = runtime().root().Find("estadoBaseDatos");
    ASSERT_NE(estado, nullptr);
    EXPECT_TRUE(estado->activeSelf());
    EXPECT_EQ(estado->GetComponent<Label>()->text.rfind("Sin conexión con la base de datos: ", 0), 0u);
    EXPECT_TRUE(guardar.interactable) << "Guardar can be tried again";
    EXPECT_EQ(runtime().root().GetComponent<ModoEngine>()->currentEntrenamientos().size(), 3u);

    ASSERT_TRUE(server.Start());
    guardar.Click();
    Frames(2);
    EXPECT_FALSE(estado->activeSelf());
    EXPECT_FALSE(guardar.interactable);
    EXPECT_EQ(server.Psql("select count(*), count(distinct \"Fecha\") from \"Entrenamiento\""), "3|1\n");
}
