#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/DatabaseLocation.h"
#include "platform/db/PgPassFile.h"
#include "platform/db/PostgresSql.h"
#include "platform/db/ReadTransaction.h"
#include "platform/db/SqliteCli.h"
#include "platform/db/TestPostgresServer.h"
#include "platform/db/Transaction.h"
#include "platform/log/LogCapture.h"

namespace {

using Quenda::Platform::Database;
using Quenda::Platform::DatabaseLocation;
using Quenda::Platform::PostgresSql;
using Quenda::Testing::TestPostgresServer;

struct Medida {
    std::int32_t ID = 0;
    std::int32_t Numero = 0;
    std::int64_t Grande = 0;
    float Real = 0;
    bool Activo = false;
    std::string Texto;
    std::optional<std::string> Nota;
};

struct MedidaAntigua {
    std::int32_t ID = 0;
    std::int32_t Numero = 0;
    std::string Texto;
};

}  // namespace

namespace Quenda::Platform {

template <>
struct RecordMapping<Medida> {
    static const TableDescription& Description() {
        static const TableDescription table{"Medida",
                                            {
                                                {"ID", "integer", true, true, true, std::nullopt},
                                                {"Numero", "integer", true, false, false, std::nullopt},
                                                {"Grande", "bigint", false, false, false, std::nullopt},
                                                {"Real", "float", false, false, false, std::nullopt},
                                                {"Activo", "integer", false, false, false, "False"},
                                                {"Texto", "varchar(140)", true, false, false, std::nullopt},
                                                {"Nota", "varchar(140)", false, false, false, std::nullopt},
                                            }};
        return table;
    }
    static std::int64_t Key(const Medida& r) { return r.ID; }
    static void Write(const Medida& r, RowWriter& w) {
        w.Write(r.Numero);
        w.Write(r.Grande);
        w.Write(r.Real);
        w.Write(r.Activo);
        w.Write(r.Texto);
        w.Write(r.Nota);
    }
    static void Read(Medida& r, RowReader& rd) {
        rd.Read(r.ID);
        rd.Read(r.Numero);
        rd.Read(r.Grande);
        rd.Read(r.Real);
        rd.Read(r.Activo);
        rd.Read(r.Texto);
        rd.Read(r.Nota);
    }
};

template <>
struct RecordMapping<MedidaAntigua> {
    static const TableDescription& Description() {
        static const TableDescription table{"Medida",
                                            {
                                                {"ID", "integer", true, true, true, std::nullopt},
                                                {"Numero", "integer", true, false, false, std::nullopt},
                                                {"Texto", "varchar(140)", true, false, false, std::nullopt},
                                            }};
        return table;
    }
    static std::int64_t Key(const MedidaAntigua& r) { return r.ID; }
    static void Write(const MedidaAntigua& r, RowWriter& w) {
        w.Write(r.Numero);
        w.Write(r.Texto);
    }
    static void Read(MedidaAntigua& r, RowReader& rd) {
        rd.Read(r.ID);
        rd.Read(r.Numero);
        rd.Read(r.Texto);
    }
};

}  // namespace Quenda::Platform

namespace {

TEST(PostgresSqlTest, PlaceholdersBecomeNumberedOutsideQuotes) {
    struct Case {
        const char* label;
        const char* sql;
        const char* expected;
    } cases[] = {
        {"none", "select 1", "select 1"},
        {"in order", "update \"T\" set \"A\" = ?, \"B\" = ? where \"ID\" = ?",
         "update \"T\" set \"A\" = $1, \"B\" = $2 where \"ID\" = $3"},
        {"in a text", "select '?' , ?", "select '?' , $1"},
        {"in a name", "select \"a?\" from t where x = ?", "select \"a?\" from t where x = $1"},
        {"doubled quote", "select 'it''s ?' , ?", "select 'it''s ?' , $1"},
    };
    for (const Case& c : cases) EXPECT_EQ(PostgresSql::Translate(c.sql), c.expected) << c.label;
}

TEST(PostgresSqlTest, BareNamesOfTablesAndColumnsKeepTheirCase) {
    const PostgresSql::Names names = {{"entrenamiento", "Entrenamiento"}, {"usuarioid", "UsuarioID"}};
    EXPECT_EQ(PostgresSql::Translate("DELETE FROM Entrenamiento WHERE UsuarioID IN (1, 2) AND x = ?", names),
              "DELETE FROM \"Entrenamiento\" WHERE \"UsuarioID\" IN (1, 2) AND x = $1");
    EXPECT_EQ(PostgresSql::Translate("select 'Entrenamiento', \"usuarioid\" from entrenamiento e", names),
              "select 'Entrenamiento', \"usuarioid\" from \"Entrenamiento\" e");
}

TEST(PostgresSqlTest, TablesKeepTheirColumnsInTheServersTypes) {
    const auto& table = Quenda::Platform::RecordMapping<Medida>::Description();
    EXPECT_EQ(PostgresSql::CreateStatement(table),
              "create table \"Medida\"(\"ID\" integer generated by default as identity primary key,\n"
              "\"Numero\" integer not null,\n\"Grande\" bigint,\n\"Real\" real,\n\"Activo\" integer default 0,\n"
              "\"Texto\" varchar(140) not null,\n\"Nota\" varchar(140))");
}

TEST(DatabaseLocationTest, ServerTextsNeverShowThePassword) {
    struct Case {
        const char* label;
        const char* text;
        bool server;
    } cases[] = {
        {"address", "postgresql://coach:secreto@club.example:5433/saltos", true},
        {"pairs", "host=club.example password=secreto dbname=saltos", true},
        {"key passphrase", "host=club.example sslpassword=secreto sslmode=verify-full", true},
        {"short scheme", "postgres://coach:secreto@club.example/saltos", true},
        {"file", "/home/coach/quenda.db", false},
    };
    for (const Case& c : cases) {
        const DatabaseLocation location = DatabaseLocation::Parse(c.text);
        EXPECT_EQ(location.IsServer(), c.server) << c.label;
        EXPECT_EQ(location.Describe().find("secreto"), std::string::npos) << c.label;
    }
    EXPECT_EQ(DatabaseLocation::Parse("postgresql://coach:secreto@club.example:5433/saltos").Describe(),
              "user='coach' dbname='saltos' host='club.example' port='5433'");
}

TEST(DatabaseLocationTest, TheSectionsAddressAndUserMakeOneConnectionWithoutPassword) {
    struct Case {
        const char* label;
        const char* address;
        const char* user;
        const char* expected;
    } cases[] = {
        {"host, port and base", "club.example:5433/saltos", "coach",
         "dbname='saltos' host='club.example' port='5433' user='coach'"},
        {"host alone", "club.example", "", "host='club.example'"},
        {"address with its own user", "postgresql://otro:secreto@club.example/saltos?sslmode=require", "coach",
         "dbname='saltos' host='club.example' sslmode='require' user='coach'"},
        {"pairs", "host=club.example dbname=saltos password=secreto", "",
         "dbname='saltos' host='club.example'"},
    };
    for (const Case& c : cases) EXPECT_EQ(DatabaseLocation::Compose(c.address, c.user), c.expected) << c.label;
}

class PostgresDriverTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.Ready()) << server.Problem(); }
    DatabaseLocation Location() const { return DatabaseLocation::Server(server.SocketConnection()); }

    TestPostgresServer server;
};

TEST_F(PostgresDriverTest, CreatesTheTableWithTheServersTypesAndAnIdentityKey) {
    Database db(Location());
    ASSERT_TRUE(db.IsOpen());
    ASSERT_TRUE(db.ensureTable<Medida>());
    EXPECT_EQ(server.Psql("select column_name, data_type, is_nullable, coalesce(column_default, ''), is_identity "
                          "from information_schema.columns where table_name = 'Medida' order by ordinal_position"),
              "ID|integer|NO||YES\nNumero|integer|NO||NO\nGrande|bigint|YES||NO\nReal|real|YES||NO\n"
              "Activo|integer|YES|0|NO\nTexto|character varying|NO||NO\nNota|character varying|YES||NO\n");
    EXPECT_TRUE(db.ensureTable<Medida>());
}

TEST_F(PostgresDriverTest, EnsureTableAddsMissingColumnsWithTheirDefaults) {
    {
        Database old(Location());
        ASSERT_TRUE(old.ensureTable<MedidaAntigua>());
        ASSERT_TRUE(old.insert(MedidaAntigua{0, 7, "antigua"}));
    }
    Database db(Location());
    ASSERT_TRUE(db.ensureTable<Medida>());
    const auto rows = db.readAll<Medida>();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Numero, 7);
    EXPECT_EQ(rows[0].Texto, "antigua");
    EXPECT_FALSE(rows[0].Activo);
    EXPECT_FALSE(rows[0].Nota.has_value());
}

TEST_F(PostgresDriverTest, TcpAddressesAndTheEnvironmentReachTheSameServer) {
    {
        Database tcp(DatabaseLocation::Server(server.TcpAddress()));
        ASSERT_TRUE(tcp.ensureTable<Medida>());
        ASSERT_TRUE(tcp.insert(Medida{0, 1, 2, 3.5f, true, "tcp", std::nullopt}));
    }
    // Whatever the text leaves out, libpq takes from the PG* variables.
    setenv("PGHOST", server.Folder().c_str(), 1);
    setenv("PGPORT", std::to_string(server.Port()).c_str(), 1);
    setenv("PGUSER", TestPostgresServer::User, 1);
    setenv("PGDATABASE", TestPostgresServer::DatabaseName, 1);
    Database environment(DatabaseLocation::Server(""));
    unsetenv("PGHOST");
    unsetenv("PGPORT");
    unsetenv("PGUSER");
    unsetenv("PGDATABASE");
    const auto rows = environment.readAll<Medida>();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Texto, "tcp");
}

TEST_F(PostgresDriverTest, TlsModesAreLibpqsOwn) {
    // The test server offers no TLS: "prefer" falls back to a plain connection, "require"
    // is refused and says so.
    Database prefer(DatabaseLocation::Server(server.TcpAddress() + "?sslmode=prefer"));
    EXPECT_TRUE(prefer.IsOpen());
    Quenda::Platform::LogCapture log;
    const std::string address = std::string("postgresql://") + TestPostgresServer::User + ":secreto@127.0.0.1:" +
                                std::to_string(server.Port()) + "/" + TestPostgresServer::DatabaseName;
    Database require(DatabaseLocation::Server(address + "?sslmode=require"));
    EXPECT_FALSE(require.IsOpen());
    EXPECT_EQ(require.StatusText().rfind("Sin conexión con la base de datos: ", 0), 0u) << require.StatusText();
    EXPECT_NE(require.StatusText().find("SSL"), std::string::npos) << require.StatusText();
    EXPECT_EQ(require.StatusText().find("secreto"), std::string::npos);
    for (const auto& entry : log.entries()) EXPECT_EQ(entry.message.find("secreto"), std::string::npos) << entry.message;
}

TEST_F(PostgresDriverTest, StatementsArePreparedOncePerConnection) {
    Database db(Location());
    ASSERT_TRUE(db.ensureTable<Medida>());
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(db.insert(Medida{0, i, 0, 0, false, "x", std::nullopt}));
        ASSERT_EQ(db.readWhere<Medida>("where \"Numero\" = ?", {std::int64_t{i}}).size(), 1u);
    }
    int prepared = -1;
    ASSERT_TRUE(db.select("select count(*) from pg_prepared_statements", {},
                          [&prepared](Quenda::Platform::RowReader& r) { r.Read(prepared); }));
    // The insert, the query, the schema lookups and this count; not one per call.
    EXPECT_LE(prepared, 6);
}

TEST_F(PostgresDriverTest, KeysAreTheServersAndFloatsComeBackExactly) {
    Database a(Location());
    Database b(Location());
    ASSERT_TRUE(a.ensureTable<Medida>());
    const float values[] = {0.1f, 1.0f / 3.0f, std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity(),
                            -0.0f, std::numeric_limits<float>::denorm_min()};
    for (float v : values) {
        ASSERT_TRUE(a.insert(Medida{0, 1, 0, v, false, "a", std::nullopt}));
        const std::int64_t fromA = a.LastInsertId();
        ASSERT_TRUE(b.insert(Medida{0, 2, 0, v, false, "b", std::nullopt}));
        EXPECT_EQ(b.LastInsertId(), fromA + 1);
    }
    const auto rows = a.readAll<Medida>();
    ASSERT_EQ(rows.size(), 2 * std::size(values));
    for (std::size_t i = 0; i < std::size(values); ++i) {
        EXPECT_EQ(rows[2 * i].Real, values[i]) << i;
        EXPECT_EQ(std::signbit(rows[2 * i].Real), std::signbit(values[i])) << i;
    }
}

TEST_F(PostgresDriverTest, ALostServerIsSaidAndTheNextSaveAfterItsReturnSucceedsOnce) {
    Quenda::Platform::LogCapture log;
    Database db(Location());
    ASSERT_TRUE(db.ensureTable<Medida>());
    const std::vector<Medida> run = {{0, 1, 0, 0, false, "a", std::nullopt}, {0, 2, 0, 0, false, "b", std::nullopt}};
    ASSERT_TRUE(db.insertAll(run));

    ASSERT_TRUE(server.Stop());
    EXPECT_FALSE(db.insertAll(run));
    EXPECT_EQ(db.StatusText().rfind("Sin conexión con la base de datos: ", 0), 0u) << db.StatusText();
    EXPECT_FALSE(db.insertAll(run));

    ASSERT_TRUE(server.Start());
    EXPECT_TRUE(db.insertAll(run));
    EXPECT_EQ(db.StatusText(), "");
    EXPECT_EQ(server.Psql("select count(*) from \"Medida\""), "4\n");
}

TEST_F(PostgresDriverTest, AConnectionLostInsideATransactionIsNotReplacedBeforeItEnds) {
    Quenda::Platform::LogCapture log;
    Database db(Location());
    ASSERT_TRUE(db.ensureTable<Medida>());
    {
        Quenda::Platform::Transaction transaction(db);
        ASSERT_TRUE(transaction.IsActive());
        ASSERT_TRUE(db.insert(Medida{0, 1, 0, 0, false, "antes", std::nullopt}));
        server.Stop();
        server.Start();
        // The first part died with the old session; the rest must not commit on its own.
        EXPECT_FALSE(db.insert(Medida{0, 2, 0, 0, false, "después", std::nullopt}));
        EXPECT_FALSE(transaction.Commit());
    }
    EXPECT_EQ(server.Psql("select count(*) from \"Medida\""), "0\n");
    EXPECT_TRUE(db.insert(Medida{0, 3, 0, 0, false, "luego", std::nullopt}));
    EXPECT_EQ(server.Psql("select count(*) from \"Medida\""), "1\n");
}

}  // namespace

namespace {

TEST(PgPassFileTest, AStoredPasswordReplacesItsOwnEntryAndKeepsEveryOther) {
    Quenda::Testing::TempFolder folder;
    const std::filesystem::path file = folder / "pgpass";
    setenv("PGPASSFILE", file.c_str(), 1);
    {
        std::ofstream out(file);
        out << "otro:5432:*:ana:vieja\nclub:5433:saltos:coach:anterior\n";
    }
    ASSERT_TRUE(Quenda::Platform::PgPassFile::Store("host=club port=5433 dbname=saltos user=coach", "nueva:clave\\x"));
    ASSERT_TRUE(Quenda::Platform::PgPassFile::Store("host=solo", "s"));
    unsetenv("PGPASSFILE");
    EXPECT_EQ(Quenda::Testing::ReadBytes(file),
              "otro:5432:*:ana:vieja\nclub:5433:saltos:coach:nueva\\:clave\\\\x\nsolo:*:*:*:s\n");
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        EXPECT_EQ(entry.path(), file) << "no temporary file is left";
}

}  // namespace

namespace {

// A port that takes connections and never answers, as a server behind a broken network does.
class SilentPort {
public:
    SilentPort() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(fd_, 16);
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        fcntl(fd_, F_SETFL, O_NONBLOCK);
    }
    ~SilentPort() {
        for (int fd : accepted_) close(fd);
        close(fd_);
    }
    int Port() const { return port_; }
    // How many connections arrived since the last call.
    int Arrived() {
        int count = 0;
        for (int fd; (fd = accept(fd_, nullptr, nullptr)) >= 0; ++count) accepted_.push_back(fd);
        return count;
    }

private:
    int fd_ = -1;
    int port_ = 0;
    std::vector<int> accepted_;
};

TEST(PostgresDriverSlowServerTest, AServerThatMakesEachAttemptWaitIsNotAskedByEveryOperation) {
    SilentPort port;
    Quenda::Platform::LogCapture log;
    Database db(DatabaseLocation::Server("host=127.0.0.1 port=" + std::to_string(port.Port()) +
                                         " connect_timeout=2 dbname=x"));
    EXPECT_FALSE(db.IsOpen());
    EXPECT_EQ(db.StatusText().rfind("Sin conexión con la base de datos: ", 0), 0u) << db.StatusText();
    EXPECT_TRUE(db.readAll<Medida>().empty());
    EXPECT_FALSE(db.insert(Medida{}));
    EXPECT_FALSE(db.ensureTable<Medida>());
    EXPECT_EQ(port.Arrived(), 1) << "one attempt for the screen's several operations";
    EXPECT_FALSE(db.Retry());
    EXPECT_EQ(port.Arrived(), 0) << "a screen's retry every second waits too";
    int logged = 0;
    for (const auto& entry : log.entries()) logged += entry.message.find("sin conexión con el servidor") != std::string::npos;
    EXPECT_EQ(logged, 1) << "the same failure is logged once";
}

}  // namespace

namespace {

TEST(TestPostgresServerTest, AClusterLeftByACrashedTestIsStoppedAndRemovedByTheNext) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A test process that dies without its destructors, as a crash does.
        TestPostgresServer* leaked = new TestPostgresServer();
        const std::string folder = leaked->Folder().string() + "\n";
        if (write(fds[1], folder.data(), folder.size()) < 0) _exit(2);
        _exit(leaked->Ready() ? 0 : 1);
    }
    close(fds[1]);
    char buffer[512] = {};
    const ssize_t n = read(fds[0], buffer, sizeof buffer - 1);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_GT(n, 1);
    ASSERT_EQ(WEXITSTATUS(status), 0);
    const std::filesystem::path left(std::string(buffer, static_cast<std::size_t>(n - 1)));
    ASSERT_TRUE(std::filesystem::exists(left / "data" / "postmaster.pid"));

    TestPostgresServer next;
    EXPECT_TRUE(next.Ready()) << next.Problem();
    EXPECT_FALSE(std::filesystem::exists(left)) << left;
}

}  // namespace

namespace {

TEST_F(PostgresDriverTest, ReadsInOneScopeSeeOneStateOfTheServer) {
    Database reader(Location());
    Database writer(Location());
    ASSERT_TRUE(writer.ensureTable<Medida>());
    ASSERT_TRUE(writer.insert(Medida{0, 1, 0, 0, false, "a", std::nullopt}));
    {
        Quenda::Platform::ReadTransaction snapshot(reader);
        EXPECT_EQ(reader.readAll<Medida>().size(), 1u);
        // Unlike the file's lock, the server lets the other station write meanwhile.
        EXPECT_TRUE(writer.insert(Medida{0, 2, 0, 0, false, "b", std::nullopt}));
        EXPECT_EQ(reader.readAll<Medida>().size(), 1u);
    }
    EXPECT_EQ(reader.readAll<Medida>().size(), 2u);
}

}  // namespace
