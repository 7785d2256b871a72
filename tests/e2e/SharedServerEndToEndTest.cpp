#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/QuendaProcess.h"
#include "platform/db/TestPostgresServer.h"

namespace Quenda::Testing {
namespace {

// Stations of one club on a server of the test's own, and moving records to it and back.
class SharedServerEndToEnd : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.Ready()) << server.Problem(); }

    TestPostgresServer server;
};

TEST_F(SharedServerEndToEnd, TwoStationsRecordAndBrowseEachOthersRuns) {
    QuendaProcess first;
    QuendaProcess second;
    const std::vector<std::string> shared = {"--database", server.TcpAddress()};
    const Outcome alta = first.Run("alta", "2025-03-05T09:00:00Z", shared);
    ASSERT_EQ(alta.status, 0) << alta.errors;
    const Outcome one = first.Run("serie", "2025-03-05T10:00:00Z", shared);
    ASSERT_EQ(one.status, 0) << one.errors;
    const Outcome two = second.Run("serie", "2025-03-05T10:30:00Z", {"--database", server.SocketConnection()});
    ASSERT_EQ(two.status, 0) << two.errors;

    for (const QuendaProcess* station : {&first, &second}) {
        const Outcome browse = station->Run("compartida", "2025-03-05T12:00:00Z", shared);
        EXPECT_EQ(browse.status, 0) << (station == &first ? "first" : "second") << browse.errors;
    }
    EXPECT_EQ(server.Psql("select \"UsuarioID\", \"Fecha\", count(*) from \"Entrenamiento\" group by 1, 2 order by 2"),
              "1|1741168800|3\n1|1741170600|3\n");
    EXPECT_FALSE(std::filesystem::exists(first.databaseFile())) << "nothing went to a local file";
}

TEST_F(SharedServerEndToEnd, CopyingToTheServerAndBackGivesTheSameRows) {
    QuendaProcess club;
    ASSERT_EQ(club.Run("alta", "2025-03-05T09:00:00Z").status, 0);
    ASSERT_EQ(club.Run("serie", "2025-03-05T10:00:00Z").status, 0);
    ASSERT_EQ(club.Run("bateria", "2025-03-05T10:30:00Z").status, 0);
    const std::string file = club.databaseFile().string();

    const Outcome up = club.Command({"--copiar-base", file, server.SocketConnection()});
    ASSERT_EQ(up.status, 0) << up.errors;
    EXPECT_EQ(up.output, "Copiados: 1 listas, 1 usuarios, 12 saltos.\n");

    const Outcome again = club.Command({"--copiar-base", file, server.SocketConnection()});
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.errors.find("el destino ya tiene datos (1 listas, 1 usuarios, 12 saltos)"), std::string::npos)
        << again.errors;
    const Outcome replaced = club.Command({"--copiar-base", file, server.TcpAddress(), "--reemplazar"});
    EXPECT_EQ(replaced.status, 0) << replaced.errors;

    const std::string back = (club.dataDir() / "vuelta.db").string();
    const Outcome down = club.Command({"--copiar-base", server.TcpAddress(), back});
    ASSERT_EQ(down.status, 0) << down.errors;
    EXPECT_EQ(down.output, "Copiados: 1 listas, 1 usuarios, 12 saltos.\n");

    for (const char* table : {"Lista", "Usuario", "Entrenamiento"}) {
        const std::string sql = std::string("select * from \"") + table + "\" order by \"ID\"";
        const std::vector<std::string> original = club.Query(sql);
        ASSERT_FALSE(original.empty()) << table;
        EXPECT_EQ(club.QueryFile(back, sql), original) << table;
    }
    EXPECT_EQ(club.QueryFile(back, ".schema"), club.Query(".schema"));

    // The server keeps giving fresh keys after rows arrived with theirs.
    EXPECT_EQ(server.Psql("insert into \"Lista\"(\"Nombre\") values ('Nueva') returning \"ID\""), "2\n");
}

}  // namespace
}  // namespace Quenda::Testing
