// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "ShellFixture.h"
#include "app/ScreenRegistry.h"
#include "platform/controls/Button.h"
#include "platform/controls/InputField.h"
#include "platform/controls/Label.h"
#include "platform/db/Database.h"
#include "platform/db/PostgresDriver.h"
#include "records/Lista.h"
#include "shell/DatabaseComponent.h"
#include "support/SqliteCli.h"
#include "platform/db/TestPostgresServer.h"

namespace Quenda::Testing {
namespace {

using namespace Platform;

// The "Base de datos" section of the real connection screen, against a server of the test's own.
class BaseDeDatosScreenTest : public ShellTest {
protected:
    // Settings and PGPASSFILE are pointed into this case's folder before LoadScreen, so the
    // connection screen is built against these files and not the ones of whoever runs the tests. A
    // server that is not ready fails here, and gtest then skips the test body. The single frame at
    // the end lets the screen's components start.
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(server.Ready()) << server.Problem();
        SettingsStore::SetCurrent(std::make_unique<SettingsStore>(folder / "ajustes.json"));
        setenv("PGPASSFILE", (folder / "pgpass").c_str(), 1);
        App::RegisterScreens(runtime());
        runtime().LoadScreen("Conexion");
        Frames(1);
    }
    // The environment belongs to the whole process, so a PGPASSFILE left set would point later
    // cases at this folder. The base TearDown then drops the database location that a case may
    // have set to the server.
    void TearDown() override {
        unsetenv("PGPASSFILE");
        ShellTest::TearDown();
    }
    // Each call looks the field up again from the current root, so it stays correct after
    // LoadScreen has replaced the screen. The path must exist, since the result is dereferenced
    // directly.
    InputField& Field(const char* path) { return *runtime().root().Find(path)->GetComponent<InputField>(); }
    std::string Estado() { return runtime().root().Find("estadoBase")->GetComponent<Label>()->text; }
    // Fills in the form and presses the button as a user would. Callers read Estado() straight
    // afterwards without running a frame, so they rely on the whole attempt being finished when
    // Click returns.
    void Probar(const std::string& address, const std::string& user, const std::string& password) {
        Field("Direccion/inputServidor").SetText(address);
        Field("UsuarioBase/inputUsuarioBase").SetText(user);
        Field("Clave/inputClave").SetText(password);
        runtime().root().Find("btnProbarConexion")->GetComponent<Button>()->Click();
    }

    // gtest builds a new fixture for each case, so a case may stop its server or spoil its
    // password file without affecting the next one.
    TempFolder folder;
    TestPostgresServer server;
};

TEST_F(BaseDeDatosScreenTest, AServerThatAnswersBecomesTheStationsStoreWithoutItsPasswordInTheSettings) {
    // rfind with position 0 can match just at the start, which makes this a test for a prefix. The
    // rest of the text varies from run to run and is left unchecked.
    EXPECT_EQ(Estado().rfind("Registros en este equipo: ", 0), 0u) << Estado();
    EXPECT_EQ(Field("Clave/inputClave").contentType, InputField::ContentType::Password);

    // The colon in the password is deliberate: it is also the separator of the password file and
    // must be escaped there.
    Probar("127.0.0.1:" + std::to_string(server.Port()) + "/" + TestPostgresServer::DatabaseName,
           TestPostgresServer::User, "sec:reto");
    EXPECT_EQ(Estado().rfind("Conexión correcta. Registros en el servidor: ", 0), 0u) << Estado();
    EXPECT_EQ(Field("Clave/inputClave").text(), "") << "the password leaves the screen";
    EXPECT_EQ(Estado().find("reto"), std::string::npos);

    // The search is for "reto", the part after the colon, because it reads the same whether the
    // password was written raw or escaped.
    const std::string settings = ReadBytes(folder / "ajustes.json");
    EXPECT_NE(settings.find("base_de_datos"), std::string::npos) << settings;
    EXPECT_EQ(settings.find("reto"), std::string::npos) << settings;
    // The line holds host, port, database, user and password joined by colons. The password
    // sec:reto must appear as sec\:reto, or libpq would end the password field at its colon.
    EXPECT_EQ(ReadBytes(folder / "pgpass"), "127.0.0.1:" + std::to_string(server.Port()) + ":postgres:quenda:sec\\:reto\n");
    struct stat info {};
    ASSERT_EQ(stat((folder / "pgpass").c_str(), &info), 0);
    // st_mode also carries the file type; the mask 0777 leaves the permission bits to compare with
    // 0600.
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "libpq reads only a private password file";

    // The screens opened from now on use the server.
    Database next(DatabaseComponent::CurrentLocation());
    EXPECT_TRUE(next.IsOpen());
    EXPECT_TRUE(DatabaseComponent::CurrentLocation().IsServer());

    // An empty address goes back to this computer's file.
    Probar("", "", "");
    EXPECT_FALSE(DatabaseComponent::CurrentLocation().IsServer());
    // The key itself has to be gone from the settings, not merely changed to another value.
    EXPECT_EQ(ReadBytes(folder / "ajustes.json").find("base_de_datos"), std::string::npos);
}

// The server is stopped before the attempt, so its port is real but nobody answers there. The
// failure must leave both the location in use and the settings file as they were.
TEST_F(BaseDeDatosScreenTest, AServerThatDoesNotAnswerIsSaidAndNotKept) {
    server.Stop();
    Probar("127.0.0.1:" + std::to_string(server.Port()) + "/postgres", "quenda", "");
    EXPECT_EQ(Estado().rfind("Sin conexión con la base de datos: ", 0), 0u) << Estado();
    EXPECT_FALSE(DatabaseComponent::CurrentLocation().IsServer());
    EXPECT_EQ(ReadBytes(folder / "ajustes.json").find("base_de_datos"), std::string::npos);
}

}  // namespace
}  // namespace Quenda::Testing

namespace Quenda::Testing {
namespace {

TEST_F(BaseDeDatosScreenTest, EveryScreenOnTheServerSaysWhenItDoesNotAnswer) {
    // The location is set directly, without going through the form, because this case is about the
    // screens that use the server and not about choosing it.
    DatabaseComponent::SetLocation(DatabaseLocation::Server(server.SocketConnection()));
    for (const char* screen : {"Listas", "Usuarios", "Saltos", "Test", "Entrenamientos", "Calendario", "Estadisticas", "Progreso", "Ranking"}) {
        SCOPED_TRACE(screen);
        runtime().LoadScreen(screen);
        Frames(2);
        ScreenObject* estado = runtime().root().Find("estadoBaseDatos");
        ASSERT_NE(estado, nullptr);
        EXPECT_FALSE(estado->activeSelf());

        // Each screen is loaded three times: with the server up, down and up again. The asserts on
        // Stop and Start end the case early if the server does not follow, since the checks after
        // them would then mean nothing.
        ASSERT_TRUE(server.Stop());
        runtime().LoadScreen(screen);
        Frames(2);
        // Looked up again because the load replaced the screen that the earlier pointer belonged
        // to.
        estado = runtime().root().Find("estadoBaseDatos");
        EXPECT_TRUE(estado->activeSelf());
        EXPECT_EQ(estado->GetComponent<Label>()->text.rfind("Sin conexión con la base de datos: ", 0), 0u);

        // Back without restarting: the next screen connects again.
        ASSERT_TRUE(server.Start());
        runtime().LoadScreen(screen);
        Frames(2);
        EXPECT_FALSE(runtime().root().Find("estadoBaseDatos")->activeSelf());
    }
}

}  // namespace
}  // namespace Quenda::Testing

namespace Quenda::Testing {
namespace {

constexpr Color ErrorColor{0.75f, 0.0f, 0.0f, 1.0f};

// Exact comparison of floats is enough here: 0.75, 0 and 1 have exact binary values and no
// arithmetic is done on them.
bool SameColor(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

TEST_F(BaseDeDatosScreenTest, AMistypedPasswordNeverReplacesTheOneThatWorks) {
    ASSERT_TRUE(server.RequirePassword("buena"));
    const std::string port = std::to_string(server.Port());
    const std::string address = "127.0.0.1:" + port + "/postgres";
    // An older, more precise line that libpq would take before a line added after it.
    {
        // The inner block closes the stream, so the line is on disk before the permissions are set
        // and the screen reads the file. The password "vieja" is neither of the two typed below,
        // which shows whose line is in the file afterwards.
        std::ofstream out(folder / "pgpass");
        out << "127.0.0.1:" << port << ":postgres:quenda:vieja\n";
    }
    // libpq ignores a password file that group or others can access, and a file made by ofstream
    // gets its mode from the umask.
    chmod((folder / "pgpass").c_str(), 0600);

    Probar(address, "quenda", "mala");
    EXPECT_EQ(Estado(), "Sin conexión con la base de datos: el usuario o la contraseña no son correctos");
    EXPECT_TRUE(SameColor(runtime().root().Find("estadoBase")->GetComponent<Label>()->color, ErrorColor));
    // Byte for byte the old content: a refused password must not even be added as a further line.
    EXPECT_EQ(ReadBytes(folder / "pgpass"), "127.0.0.1:" + port + ":postgres:quenda:vieja\n");
    EXPECT_FALSE(DatabaseComponent::CurrentLocation().IsServer());

    Probar(address, "quenda", "buena");
    EXPECT_EQ(Estado().rfind("Conexión correcta. Registros en el servidor: ", 0), 0u) << Estado();
    EXPECT_NE(Estado().find("(conexión sin cifrar)"), std::string::npos) << Estado();
    EXPECT_FALSE(SameColor(runtime().root().Find("estadoBase")->GetComponent<Label>()->color, ErrorColor));
    EXPECT_EQ(Field("Direccion/inputServidor").text(), address) << "the address stays as typed";
    // The stored password is the one libpq uses for that server from now on.
    Database next(DatabaseComponent::CurrentLocation());
    // No password is given here, so the connection has to find "buena" in the file. It would fail
    // if the line with "vieja" still came first, as libpq takes the first line that matches.
    EXPECT_TRUE(next.IsOpen()) << next.StatusText();

    // The next visit shows the address as it was typed.
    runtime().LoadScreen("Conexion");
    Frames(1);
    EXPECT_EQ(Field("Direccion/inputServidor").text(), address);
}

TEST_F(BaseDeDatosScreenTest, APasswordFileThatCannotBeReadIsNotReplacedAndTheScreenSaysSo) {
    // A FIFO stands where the password file should be. It has the right permissions, but a plain
    // blocking open for reading would wait for a writer, so code that did not check the file type
    // would hang here.
    ASSERT_EQ(mkfifo((folder / "pgpass").c_str(), 0600), 0);
    Probar("127.0.0.1:" + std::to_string(server.Port()) + "/postgres", "quenda", "clave");
    EXPECT_EQ(Estado().rfind("El servidor respondió, pero la contraseña no se guardó: el archivo de contraseñas ", 0), 0u)
        << Estado();
    EXPECT_TRUE(SameColor(runtime().root().Find("estadoBase")->GetComponent<Label>()->color, ErrorColor));
    struct stat info {};
    // lstat looks at the name itself and follows no link, so a FIFO replaced by a file or a link
    // would be noticed.
    ASSERT_EQ(lstat((folder / "pgpass").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    // The server did answer, yet it is not adopted, because its password could not be stored for
    // later connections.
    EXPECT_FALSE(DatabaseComponent::CurrentLocation().IsServer());
}

}  // namespace
}  // namespace Quenda::Testing

namespace Quenda::Testing {
namespace {

TEST_F(BaseDeDatosScreenTest, AListOpenedWhileTheServerWasAwayIsNotLeftLookingEmptyOnceItIsBack) {
    DatabaseComponent::SetLocation(DatabaseLocation::Server(server.SocketConnection()));
    {
        Database db(DatabaseComponent::CurrentLocation());
        ASSERT_TRUE(db.ensureTable<Models::Lista>());
        // One stored row makes the difference visible: a list that shows nothing after the outage
        // is wrong, not empty.
        ASSERT_TRUE(db.insert(Models::Lista{0, "Juveniles"}));
    }
    ASSERT_TRUE(server.Stop());
    runtime().LoadScreen("Listas");
    Frames(2);
    ASSERT_TRUE(server.Start());
    // The screen's retry, once a second.
    Frames(8);
    ScreenObject* estado = runtime().root().Find("estadoBaseDatos");
    ASSERT_NE(estado, nullptr);
    EXPECT_TRUE(estado->activeSelf());
    // The connection is back but the rows were never read, so the notice stays up with another
    // text instead of vanishing.
    EXPECT_EQ(estado->GetComponent<Label>()->text, PostgresDriver::ReadsMissedText);

    // Loading the screen again repeats the missed reads, and with them done the notice goes.
    runtime().LoadScreen("Listas");
    Frames(2);
    EXPECT_FALSE(runtime().root().Find("estadoBaseDatos")->activeSelf());
}

}  // namespace
}  // namespace Quenda::Testing
