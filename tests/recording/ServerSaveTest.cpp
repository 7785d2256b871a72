#include "RecordingFixture.h"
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
