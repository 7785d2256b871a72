// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <tuple>

#include "platform/db/Database.h"
#include "support/SqliteCli.h"
#include "platform/db/TestPostgresServer.h"
#include "platform/db/Transaction.h"
#include "platform/locale/TimeZone.h"
#include "records/AlturaCaida.h"
#include "records/Consultas.h"
#include "records/Entrenamiento.h"
#include "records/Lista.h"
#include "records/Usuario.h"

namespace {

using Quenda::Models::Entrenamiento;
using Quenda::Models::Lista;
using Quenda::Models::Usuario;
using Quenda::Platform::Database;
using Quenda::Platform::DatabaseLocation;
using Quenda::Testing::TempFolder;
using Quenda::Testing::TestPostgresServer;

// Runs the same record operations on an SQLite file and on a PostgreSQL server and expects equal
// results from both. The fixture picks the database from the test parameter and creates the three
// basic tables, so the test bodies need not know which driver they run on. Salto builds the jumps,
// and Fields turns a record into a tuple so that what was written can be compared with what is
// read. The last test takes no parameter: it opens both databases at once, fills them with the
// same rows in the same order, and compares what the Consultas queries answer in two time zones.
enum class Driver { Sqlite, Postgres };

// Every case runs once on an SQLite file and once on a server of the test's own.
class RecordsOnBothDriversTest : public ::testing::TestWithParam<Driver> {
protected:
    // The server must be started before db is made, because Location() looks at it. A failed
    // ASSERT here is fatal, so the test body is then not run at all.
    void SetUp() override {
        if (GetParam() == Driver::Postgres) {
            server = std::make_unique<TestPostgresServer>();
            ASSERT_TRUE(server->Ready()) << server->Problem();
        }
        db = std::make_unique<Database>(Location());
        ASSERT_TRUE(db->IsOpen());
        ASSERT_TRUE(db->ensureTable<Lista>());
        ASSERT_TRUE(db->ensureTable<Usuario>());
        ASSERT_TRUE(db->ensureTable<Entrenamiento>());
    }
    // A null server means the SQLite file, so this gives the right answer only once SetUp has
    // dealt with the server.
    DatabaseLocation Location() const {
        return server ? DatabaseLocation::Server(server->SocketConnection()) : DatabaseLocation::File(folder / "quenda.db");
    }

    // Members are destroyed in reverse order: db goes first, then the server, and the folder last,
    // so neither is removed under an open database.
    TempFolder folder;
    std::unique_ptr<TestPostgresServer> server;
    std::unique_ptr<Database> db;
};

// ID is left out because the record handed to insert does not hold the key the database gives it.
// The floats are compared exactly, so a driver that rounds them on the way fails; infinity equals
// itself here, but a NaN never would.
auto Fields(const Entrenamiento& e) {
    return std::make_tuple(e.UsuarioID, e.Fecha, e.TipoSalto, e.TiempoTotal, e.TiempoContacto, e.TiempoVuelo, e.Altura,
                           e.Velocidad, e.Q, e.Secuencia, e.IsTest, e.Despegue, e.Comentario);
}

// ID is left out here too. The optional texts are compared as optionals, so a null and an empty
// string count as different.
auto Fields(const Usuario& u) {
    return std::make_tuple(u.ListaID, u.Nombre, u.Apellido, u.FechaNac, u.Sexo, u.Altura, u.Peso, u.Equipo,
                           u.Observacion);
}

// The flight time comes before the contact time here, but SetMedicion takes them the other way
// round. A contact above 0 passes 2 as its first argument, otherwise 1. Secuencia and IsTest keep
// their defaults until a caller sets them.
Entrenamiento Salto(const char* tipo, std::int32_t usuario, std::int64_t fecha, float vuelo, float contacto) {
    Entrenamiento e;
    e.UsuarioID = usuario;
    e.Fecha = fecha;
    e.TipoSalto = tipo;
    e.SetMedicion(contacto > 0 ? 2 : 1, contacto, vuelo);
    return e;
}

// A run's drop height lives in a table of its own: created on first use without touching the
// jump table, read back per run, replaced by a second save, refused outside 0–150 cm.
TEST_P(RecordsOnBothDriversTest, DropHeightsAreStoredPerRun) {
    using Quenda::Models::AlturaCaida;
    // Kept from before the first save and compared again at the end, to show that using drop
    // heights leaves the mapped definition of the jump table as it was.
    const std::string jumpTable = Quenda::Platform::RecordMapping<Entrenamiento>::Description().CreateStatement();
    // SetUp creates no table for AlturaCaida, so a read that comes before any save must give
    // nullopt instead of failing.
    EXPECT_EQ(AlturaCaida::De(*db, 1, 1000), std::nullopt) << "no stored height: \"-\" on the screens";
    struct Case {
        const char* what;
        std::int64_t usuario;
        std::int64_t fecha;
        float cm;
        bool stored;
    };
    // Both limits, 0 and 150, are accepted. The refused heights use keys that no other case saves,
    // so a row found for them could only come from the refused save. Two cases share Fecha 1000
    // under different athletes, so the key has to be the pair.
    const Case cases[] = {
        {"a 30 cm box", 1, 1000, 30.0f, true},
        {"from the floor", 1, 2000, 0.0f, true},
        {"the highest box", 2, 1000, 150.0f, true},
        {"above the highest", 2, 3000, 150.5f, false},
        {"negative", 2, 4000, -1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AlturaCaida::Guardar(*db, c.usuario, c.fecha, c.cm), c.stored);
        // A stored 0 must come back as an optional holding 0, which is not equal to nullopt.
        EXPECT_EQ(AlturaCaida::De(*db, c.usuario, c.fecha), c.stored ? std::optional<float>(c.cm) : std::nullopt);
    }
    EXPECT_TRUE(AlturaCaida::Guardar(*db, 1, 1000, 45.0f));
    EXPECT_EQ(AlturaCaida::De(*db, 1, 1000), 45.0f) << "the second save replaces the first";
    // Three accepted cases give three rows: the save of 45 replaced the 30 for athlete 1 at 1000,
    // and the two refused saves left nothing.
    EXPECT_EQ(db->readAll<AlturaCaida>().size(), 3u);
    EXPECT_EQ(Quenda::Platform::RecordMapping<Entrenamiento>::Description().CreateStatement(), jumpTable);
}

TEST_P(RecordsOnBothDriversTest, JumpsRoundTripFieldForField) {
    struct Case {
        const char* label;
        Entrenamiento salto;
    };
    // The date in the fourth case is above 2147483647, so it survives only in a 64-bit column and
    // a 64-bit bind.
    std::vector<Case> cases = {
        {"squat jump", Salto("SQUAT JUMP", 1, 1556956800, 0.45f, 0)},
        {"drop jump with take-off and comment", Salto("DROP JUMP", 2, 1556956801, 0.52f, 0.21f)},
        {"contact time 0: an infinite Q", Salto("DROP JUMP", 2, 1556956802, 0.3f, 0)},
        {"a date past 2038", Salto("CMJ", 3, 4102444800, 0.4f, 0)},
        {"accents, quotes and a question mark", Salto("ABALAKOV ¿ñ?", 4, 0, 0.001f, 0)},
    };
    cases[1].salto.Despegue = "Con manos";
    cases[1].salto.Comentario = "césped";
    cases[2].salto.Q = std::numeric_limits<float>::infinity();
    cases[3].salto.IsTest = true;
    cases[3].salto.Secuencia = 9;
    // Quotes and a question mark inside a value must travel as data: neither may end the SQL text
    // or be counted as a placeholder.
    cases[4].salto.Despegue = "O'Brien \"dijo\" ?";
    cases[4].salto.Comentario = std::nullopt;
    for (const Case& c : cases) {
        ASSERT_TRUE(db->insert(c.salto)) << c.label;
    }
    const auto read = db->readAll<Entrenamiento>();
    ASSERT_EQ(read.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // The table is new, so keys start at 1 and the record at index 0 must have ID 1. This also
        // relies on readAll giving the rows in insertion order.
        EXPECT_EQ(read[i].ID, static_cast<int>(i) + 1) << cases[i].label;
        EXPECT_EQ(Fields(read[i]), Fields(cases[i].salto)) << cases[i].label;
    }
}

TEST_P(RecordsOnBothDriversTest, NullAndEmptyTextsStayApart) {
    struct Case {
        const char* label;
        std::optional<std::string> text;
    } cases[] = {{"null", std::nullopt}, {"empty", std::string()}, {"a space", std::string(" ")}};
    // Each text goes into all four optional columns of one athlete, while Apellido is always empty
    // but not null.
    for (const Case& c : cases) {
        Usuario u;
        u.ListaID = 1;
        u.Nombre = c.label;
        u.Apellido = "";
        u.FechaNac = c.text;
        u.Sexo = c.text;
        u.Equipo = c.text;
        u.Observacion = c.text;
        u.Peso = 61.3f;
        ASSERT_TRUE(db->insert(u));
        // LastInsertId must be asked before the next insert; it singles out this pass's row among
        // those of the earlier passes.
        const auto read = db->readWhere<Usuario>("where \"ID\" = ?", {db->LastInsertId()});
        ASSERT_EQ(read.size(), 1u) << c.label;
        EXPECT_EQ(Fields(read[0]), Fields(u)) << c.label;
    }
}

TEST_P(RecordsOnBothDriversTest, UpdatesAndDeletionsAddressOneRowAndTransactionsAreAllOrNothing) {
    Lista juveniles;
    juveniles.Nombre = "Juveniles";
    ASSERT_TRUE(db->insert(juveniles));
    // insert also accepts const records, as the round-trip test shows, so the new key has to be
    // fetched by hand. update and deleteByKey need it to find the row.
    juveniles.ID = static_cast<std::int32_t>(db->LastInsertId());
    Lista mayores;
    mayores.Nombre = "Mayores";
    ASSERT_TRUE(db->insert(mayores));
    mayores.ID = static_cast<std::int32_t>(db->LastInsertId());

    juveniles.Nombre = "Sub 17";
    EXPECT_EQ(db->update(juveniles), 1);
    EXPECT_EQ(db->deleteByKey(mayores), 1);
    // Deleting a row that is already gone counts 0 rows and is not an error; a failed statement
    // gives a negative number, as further down.
    EXPECT_EQ(db->deleteByKey(mayores), 0);
    const auto listas = db->readAll<Lista>();
    ASSERT_EQ(listas.size(), 1u);
    EXPECT_EQ(listas[0].Nombre, "Sub 17");

    // A deletion whose second part fails leaves the first undone, as the deletion panels need.
    ASSERT_TRUE(db->insertAll(std::vector<Entrenamiento>{Salto("CMJ", 5, 10, 0.4f, 0), Salto("CMJ", 5, 10, 0.5f, 0)}));
    {
        // Nothing commits this transaction, so leaving the block rolls it back. The block must
        // close before the rows are counted below.
        Quenda::Platform::Transaction transaction(*db);
        ASSERT_TRUE(transaction.IsActive());
        EXPECT_EQ(db->execute("DELETE FROM Entrenamiento WHERE UsuarioID = ? AND Fecha = ?",
                              {std::int64_t{5}, std::int64_t{10}}),
                  2);
        // The table does not exist, so the statement fails. PostgreSQL then refuses further work
        // in the transaction until it is rolled back.
        EXPECT_LT(db->execute("DELETE FROM NoHay WHERE ID = ?", {std::int64_t{1}}), 0);
    }
    EXPECT_EQ(db->readAll<Entrenamiento>().size(), 2u);

    // A run saved inside a transaction that is given up is not saved at all.
    Quenda::Platform::Transaction outer(*db);
    // insertAll has to join the open transaction; if it committed on its own, the rollback would
    // come too late.
    ASSERT_TRUE(db->insertAll(std::vector<Entrenamiento>{Salto("CMJ", 6, 20, 0.4f, 0), Salto("CMJ", 6, 20, 0.5f, 0)}));
    // Called explicitly because outer lives until the end of the test, and the count below must be
    // taken after the rollback.
    outer.Rollback();
    EXPECT_EQ(db->readWhere<Entrenamiento>("where \"UsuarioID\" = ?", {std::int64_t{6}}).size(), 0u);
}

TEST_P(RecordsOnBothDriversTest, QueriesGiveTheSameRowsInTheSameOrder) {
    std::vector<Entrenamiento> jumps;
    for (int usuario = 1; usuario <= 3; ++usuario) {
        for (int run = 0; run < 4; ++run) {
            for (int i = 1; i <= 3; ++i) {
                // Fecha differs for each athlete and run: athlete 2's run 1 is at 86400 * 2 + 2 =
                // 172802. All runs share the flight times 0.31, 0.32 and 0.33, and only run 3 is
                // marked as a test.
                Entrenamiento e = Salto(run % 2 ? "CMJ" : "SQUAT JUMP", usuario, 86400 * (run + 1) + usuario, 0.3f + 0.01f * i, 0);
                e.Secuencia = i;
                e.IsTest = run == 3;
                jumps.push_back(e);
            }
        }
    }
    ASSERT_TRUE(db->insertAll(jumps));
    // Athlete 2 has non-test runs at 86402, 172802 and 259202, and the date limit of 172800 drops
    // the first. Of the six jumps left, the limit keeps five: three from 259202, then two from
    // 172802, so index 3 is where the older run begins.
    const auto some = db->readWhere<Entrenamiento>(
        "where \"UsuarioID\" = ? and \"IsTest\" = ? and \"Fecha\" >= ? order by \"Fecha\" desc, \"Secuencia\" limit ?",
        {std::int64_t{2}, std::int64_t{0}, std::int64_t{86400 * 2}, std::int64_t{5}});
    ASSERT_EQ(some.size(), 5u);
    EXPECT_EQ(some[0].Fecha, 86400 * 3 + 2);
    EXPECT_EQ(some[0].Secuencia, 1);
    EXPECT_EQ(some[3].Fecha, 86400 * 2 + 2);

    std::vector<std::tuple<std::int64_t, std::int64_t, double>> perRun;
    ASSERT_TRUE(db->select("select Fecha, count(*), max(Altura) from Entrenamiento where UsuarioID = ? group by Fecha "
                           "order by Fecha",
                           {std::int64_t{3}}, [&perRun](Quenda::Platform::RowReader& r) {
                               // Called once for each row; the reads must follow the order of the
                               // selected columns.
                               std::int64_t fecha = 0, count = 0;
                               double best = 0;
                               r.Read(fecha);
                               r.Read(count);
                               r.Read(best);
                               perRun.emplace_back(fecha, count, best);
                           }));
    ASSERT_EQ(perRun.size(), 4u);
    for (const auto& [fecha, count, best] : perRun) {
        EXPECT_EQ(count, 3);
        // jumps[2] has the longest flight of its run, and each run repeats the same flights, so
        // one height serves for all four. The aggregate is read as a double and narrowed to
        // compare it with the stored float.
        EXPECT_EQ(static_cast<float>(best), jumps[2].Altura);
    }
}

// The returned text becomes part of the test name and must be unique. A third Driver value would
// be named Postgres here while SetUp opened a file for it, so both places need changing together.
INSTANTIATE_TEST_SUITE_P(Drivers, RecordsOnBothDriversTest, ::testing::Values(Driver::Sqlite, Driver::Postgres),
                         [](const auto& info) { return info.param == Driver::Sqlite ? "Sqlite" : "Postgres"; });

}  // namespace

namespace {

using Quenda::Models::Consultas;

// The screens' own queries give the same answers on a file and on a server, in a zone west
// of UTC and one far east of it.
TEST(ScreenQueriesOnBothDriversTest, GiveTheSameAnswers) {
    TempFolder folder;
    TestPostgresServer server;
    ASSERT_TRUE(server.Ready()) << server.Problem();
    Database file(folder / "quenda.db");
    Database shared(DatabaseLocation::Server(server.SocketConnection()));
    // Both databases get the same inserts in the same order, so their generated keys agree. The
    // comparisons by ID below depend on this.
    for (Database* db : {&file, &shared}) {
        ASSERT_TRUE(db->ensureTable<Lista>());
        ASSERT_TRUE(db->ensureTable<Usuario>());
        ASSERT_TRUE(db->ensureTable<Entrenamiento>());
        for (int l = 1; l <= 2; ++l) ASSERT_TRUE(db->insert(Lista{0, "Grupo " + std::to_string(l)}));
        for (int u = 1; u <= 4; ++u) {
            Usuario usuario;
            // Athletes 1 and 3 go to list 2, and 2 and 4 to list 1, so each list has two.
            usuario.ListaID = u % 2 + 1;
            usuario.Nombre = "N" + std::to_string(u);
            usuario.Apellido = "A";
            ASSERT_TRUE(db->insert(usuario));
        }
        // Runs every 7 hours over two months, so that runs fall on both sides of local midnights.
        std::vector<Entrenamiento> jumps;
        // The remainders by 3, 4 and 5 have no common factor, so every mix of jump type, athlete
        // and test flag turns up within 60 runs. One athlete's runs are 28 hours apart, and the
        // test runs among them 140 hours.
        for (int run = 0; run < 200; ++run) {
            const std::int64_t fecha = 1740787200 + run * 7 * 3600;  // from 2025-03-01T00:00Z
            for (int i = 1; i <= 3; ++i) {
                Entrenamiento e = Salto(run % 3 ? "CMJ" : "SQUAT JUMP", run % 4 + 1, fecha, 0.3f + 0.01f * i, 0);
                // Secuencia falls from 3 to 1 as the keys rise, so ordering by one cannot pass for
                // ordering by the other.
                e.Secuencia = 4 - i;
                e.IsTest = run % 5 == 0;
                jumps.push_back(e);
            }
        }
        ASSERT_TRUE(db->insertAll(jumps));
    }

    EXPECT_NE(server.Psql("select indexdef from pg_indexes where tablename = 'Entrenamiento'")
                  .find("(\"UsuarioID\", \"IsTest\", \"Fecha\")"),
              std::string::npos)
        << "the screens' index is on the server too";

    const std::string previous = Quenda::Platform::TimeZone::CurrentId();
    // Run 31 is at 2025-03-10 01:00 UTC. That is 22:00 on the 9th in Buenos Aires, before desde,
    // but 14:00 on the 10th in Auckland.
    for (const char* zone : {"America/Argentina/Buenos_Aires", "Pacific/Auckland"}) {
        SCOPED_TRACE(zone);
        Quenda::Platform::TimeZone::SetCurrent(zone);
        const Quenda::Platform::DateTime desde(2025, 3, 10), hasta(2025, 4, 2);
        for (std::int32_t usuario = 1; usuario <= 4; ++usuario) {
            for (std::optional<bool> isTest : {std::optional<bool>(), std::optional<bool>(true), std::optional<bool>(false)}) {
                const auto fechas = Consultas::FechasConSaltos(file, usuario, isTest, desde, hasta);
                // Two empty answers would also be equal, so the file's answer must hold something
                // before the comparison means anything.
                EXPECT_FALSE(fechas.empty());
                EXPECT_EQ(Consultas::FechasConSaltos(shared, usuario, isTest, desde, hasta), fechas);
            }
            const auto saltos = Consultas::SaltosDeTipo(file, usuario, "CMJ", desde, hasta);
            const auto saltosServidor = Consultas::SaltosDeTipo(shared, usuario, "CMJ", desde, hasta);
            ASSERT_EQ(saltosServidor.size(), saltos.size());
            for (std::size_t i = 0; i < saltos.size(); ++i) EXPECT_EQ(Fields(saltosServidor[i]), Fields(saltos[i]));

            const std::vector<Quenda::Platform::DateTime> dias = {{2025, 3, 12}, {2025, 3, 13}, {2025, 3, 31}};
            for (bool isTest : {false, true}) {
                const auto corridas = Consultas::CorridasEnDias(file, usuario, isTest, dias);
                const auto corridasServidor = Consultas::CorridasEnDias(shared, usuario, isTest, dias);
                ASSERT_EQ(corridasServidor.size(), corridas.size());
                for (std::size_t i = 0; i < corridas.size(); ++i) {
                    EXPECT_EQ(std::tie(corridasServidor[i].ID, corridasServidor[i].Fecha, corridasServidor[i].Saltos),
                              std::tie(corridas[i].ID, corridas[i].Fecha, corridas[i].Saltos));
                }
                // Test runs are 140 hours apart, so an athlete may have none on the three days
                // asked for.
                if (!corridas.empty()) {
                    const auto run = Consultas::SaltosDeCorrida(file, usuario, corridas[0].Fecha);
                    const auto runServidor = Consultas::SaltosDeCorrida(shared, usuario, corridas[0].Fecha);
                    ASSERT_EQ(run.size(), 3u);
                    ASSERT_EQ(runServidor.size(), 3u);
                    for (std::size_t i = 0; i < run.size(); ++i) EXPECT_EQ(runServidor[i].ID, run[i].ID);
                }
            }
            EXPECT_EQ(Fields(*Consultas::UsuarioPorID(shared, usuario)), Fields(*Consultas::UsuarioPorID(file, usuario)));
        }
        for (std::int32_t lista = 1; lista <= 2; ++lista) {
            const auto usuarios = Consultas::UsuariosDeLista(file, lista);
            const auto usuariosServidor = Consultas::UsuariosDeLista(shared, lista);
            ASSERT_EQ(usuariosServidor.size(), usuarios.size());
            EXPECT_EQ(usuarios.size(), 2u);
            EXPECT_EQ(Consultas::ListaPorID(shared, lista)->Nombre, Consultas::ListaPorID(file, lista)->Nombre);
        }
        // Each run has three jumps, so key 7 is the first jump of the third run. There are only
        // 600 jumps, so 100000 must come back empty.
        EXPECT_EQ(Consultas::SaltoPorID(shared, 7)->Fecha, Consultas::SaltoPorID(file, 7)->Fecha);
        EXPECT_FALSE(Consultas::SaltoPorID(shared, 100000).has_value());
    }
    // The zone is shared by the whole process, so the earlier one is put back for the tests that
    // follow.
    Quenda::Platform::TimeZone::SetCurrent(previous);
}

}  // namespace
