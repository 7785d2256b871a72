/*
 * Checks that a copy from a SQLite file into a PostgreSQL server happens whole or not at all. The
 * source holds rows the server accepts and one it cannot, so the copy breaks after it has begun.
 * Copiar runs twice on the same pair: with false it refuses because the destination has data, with
 * true it goes ahead and fails. The server is then read through Psql, apart from the Database
 * object that took part.
 */
#include <gtest/gtest.h>

#include "platform/db/Database.h"
#include "platform/db/SqliteCli.h"
#include "platform/db/TestPostgresServer.h"
#include "platform/log/LogCapture.h"
#include "records/CopiaBase.h"
#include "records/Lista.h"
#include "records/Usuario.h"

namespace {

using Quenda::CopiaBase;
using Quenda::Models::Lista;
using Quenda::Models::Usuario;
using Quenda::Platform::Database;
using Quenda::Platform::DatabaseLocation;
using Quenda::Testing::TempFolder;
using Quenda::Testing::TestPostgresServer;

// A copy that fails part-way leaves the destination as it was: the copy is one transaction.
TEST(CopiaBaseTest, ACopyTheDestinationRefusesPartWayLeavesItAsItWas) {
    TempFolder folder;
    TestPostgresServer server;
    ASSERT_TRUE(server.Ready()) << server.Problem();
    Database destino(DatabaseLocation::Server(server.SocketConnection()));
    ASSERT_TRUE(destino.ensureTable<Lista>());
    ASSERT_TRUE(destino.insert(Lista{0, "Ya estaba"}));

    Database origen(folder / "origen.db");
    ASSERT_TRUE(origen.ensureTable<Lista>());
    ASSERT_TRUE(origen.ensureTable<Usuario>());
    // Gets key 1 and fits the server; the next list, with key 2^32 + 1, exceeds the 2147483647 of
    // a PostgreSQL integer.
    ASSERT_TRUE(origen.insert(Lista{0, "Juveniles"}));
    // A key beyond the server's integer column, as another program may have left in a file.
    ASSERT_EQ(origen.execute("insert into Lista(ID, Nombre) values (4294967297, 'Grande')"), 1);
    Usuario ana;
    ana.ListaID = 1;
    ana.Nombre = "Ana";
    ana.Apellido = "Paz";
    ASSERT_TRUE(origen.insert(ana));

    Quenda::Platform::LogCapture log;
    const CopiaBase::Resultado refused = CopiaBase::Copiar(origen, destino, false);
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.mensaje.find("el destino ya tiene datos (1 listas, 0 usuarios, 0 saltos)"), std::string::npos)
        << refused.mensaje;

    const CopiaBase::Resultado failed = CopiaBase::Copiar(origen, destino, true);
    EXPECT_FALSE(failed.ok);
    EXPECT_NE(failed.mensaje.find("quedó como estaba"), std::string::npos) << failed.mensaje;
    // The exact text also shows that "Juveniles" did not stay.
    EXPECT_EQ(server.Psql("select \"ID\", \"Nombre\" from \"Lista\""), "1|Ya estaba\n");
    EXPECT_EQ(server.Psql("select count(*) from information_schema.tables where table_name = 'Usuario'"), "0\n")
        << "even the tables the copy made are gone";
}

}  // namespace
