// SPDX-License-Identifier: GPL-3.0-or-later
// The per-screen queries against the whole-table reading they replace: on random databases
// (several athletes, both kinds of training, every jump kind, times at the edges of months
// and around summer-time changes), in zones on both sides of UTC, both give the same rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/db/Database.h"
#include "support/SqliteCli.h"
#include "platform/locale/TimeZone.h"
#include "records/Consultas.h"
#include "records/DateTimeComparer.h"
#include "records/DateTimeExtend.h"
#include "records/GlobalConfiguration.h"
#include "support/ProcessStateTest.h"

namespace {

using Quenda::DateTimeComparer;
using Quenda::DateTimeExtend;
using Quenda::Configuration::GlobalConfiguration;
using Quenda::Models::Consultas;
using Quenda::Models::Corrida;
using Quenda::Models::Entrenamiento;
using Quenda::Models::Lista;
using Quenda::Models::Usuario;
using Quenda::Platform::Database;
using Quenda::Platform::DateTime;
using Quenda::Platform::TimeZone;
using Quenda::Testing::TempFolder;

// The whole-table reading the screens did before the queries: every jump read (`all`, the
// table in key order), then kept by comparing each row's fields and local time in memory.
namespace Reference {

// Filters a copy of the table, since the callers go on using `all`. An `isTest` without a value
// keeps both kinds of training. The stable sort leaves jumps of one second in key order, so the
// first jump of a run is the one with the lowest ID; Runs below relies on that for its head.
std::vector<Entrenamiento> ByTime(const std::vector<Entrenamiento>& all, int usuario, std::optional<bool> isTest) {
    std::vector<Entrenamiento> rows = all;
    std::erase_if(rows, [&](const Entrenamiento& e) { return e.UsuarioID != usuario || (isTest && e.IsTest != *isTest); });
    std::stable_sort(rows.begin(), rows.end(), [](const Entrenamiento& a, const Entrenamiento& b) { return a.Fecha < b.Fecha; });
    return rows;
}

// The days of one month a calendar marks.
std::set<int> MarkedDays(const std::vector<Entrenamiento>& all, int usuario, std::optional<bool> isTest, int year, int month) {
    // A set, so a day with several jumps is marked once and the days come out in ascending order.
    std::set<int> days;
    for (const Entrenamiento& e : ByTime(all, usuario, isTest)) {
        // The conversion uses the zone set at that moment, so one stored second may mark different
        // days in different zones. The test sets the zone before it asks for the reference.
        const DateTime local = DateTimeExtend::UnixTimestampToDateTime(e.Fecha);
        if (local.year == year && local.month == month) days.insert(local.day);
    }
    return days;
}

// Walks the table without sorting, so the IDs come out in key order and not in time order. The
// test compares vectors, which makes that order part of what the query has to give.
std::vector<std::int64_t> Statistics(const std::vector<Entrenamiento>& all, int usuario, const std::string& tipo, const DateTime& desde,
                                     const DateTime& hasta) {
    std::vector<std::int64_t> ids;
    for (const Entrenamiento& e : all) {
        if (e.UsuarioID != usuario || e.TipoSalto != tipo) continue;
        const DateTime local = DateTimeExtend::UnixTimestampToDateTime(e.Fecha);
        // Both ends are kept: with `hasta` at 23:59:59, a jump in the last second of the last day
        // still counts.
        if (local < desde || local > hasta) continue;
        ids.push_back(e.ID);
    }
    return ids;
}

// Splits the time-ordered jumps into stretches with one Fecha and gives head ID, time and length
// for those on a chosen day. With times 100, 100, 160 the first pass covers positions 0 to 1 and
// gives length 2, the second covers position 2 and gives length 1.
std::vector<std::tuple<std::int64_t, std::int64_t, std::int32_t>> Runs(const std::vector<Entrenamiento>& all, int usuario, bool isTest,
                                                                       const std::vector<DateTime>& days) {
    const std::vector<Entrenamiento> jumps = ByTime(all, usuario, isTest);
    const DateTimeComparer sameDay;
    std::vector<std::tuple<std::int64_t, std::int64_t, std::int32_t>> runs;
    for (std::size_t first = 0; first < jumps.size();) {
        // Starting at `first` itself makes the inner loop match at least once, so `end` moves past
        // `first` and the outer loop has to finish.
        std::size_t end = first;
        while (end < jumps.size() && jumps[end].Fecha == jumps[first].Fecha) ++end;
        const DateTime local = jumps[first].FechaToDateTime();
        // any_of gives a run once, even when the list of days holds the same day twice, as the
        // random lists below can.
        if (std::any_of(days.begin(), days.end(), [&](const DateTime& day) { return sameDay.Equals(local, day); })) {
            runs.emplace_back(jumps[first].ID, jumps[first].Fecha, static_cast<std::int32_t>(end - first));
        }
        // Moves on by the whole run, whether or not its day was chosen.
        first = end;
    }
    return runs;
}

// Takes no kind of training: series and test jumps an athlete has at one second come back
// together. The stable sort over key order makes the result ordered by Secuencia and then by ID.
std::vector<std::int64_t> Run(const std::vector<Entrenamiento>& all, int usuario, std::int64_t fecha) {
    std::vector<Entrenamiento> run;
    for (const Entrenamiento& e : all) {
        if (e.UsuarioID == usuario && e.Fecha == fecha) run.push_back(e);
    }
    std::stable_sort(run.begin(), run.end(), [](const Entrenamiento& a, const Entrenamiento& b) { return a.Secuencia < b.Secuencia; });
    std::vector<std::int64_t> ids;
    for (const Entrenamiento& e : run) ids.push_back(e.ID);
    return ids;
}

}  // namespace Reference

// Comparing keys in order is enough to show that two readings gave the same rows in the same
// order, as the key is unique in the table.
std::vector<std::int64_t> Ids(const std::vector<Entrenamiento>& rows) {
    std::vector<std::int64_t> ids;
    for (const Entrenamiento& e : rows) ids.push_back(e.ID);
    return ids;
}

// Kiritimati (UTC+14) and Pago Pago (UTC-11) are 25 hours apart, so one instant falls on different
// calendar days in the two. A query that built its bounds in the wrong zone would show there
// first.
constexpr const char* Zones[] = {"America/Argentina/Buenos_Aires", "Pacific/Auckland", "Europe/Madrid",
                                 "America/Santiago", "Pacific/Kiritimati", "Pacific/Pago_Pago", "UTC"};

// Local times where a wrong bound shows: midnights at the edges of months and years, and the
// summer-time changes of the zones above (Santiago changes at midnight).
std::vector<DateTime> EdgeTimes() {
    std::vector<DateTime> edges;
    for (int year : {2023, 2024}) {
        for (int month = 1; month <= 12; ++month) {
            // The first second of the month, which a lower bound must include.
            edges.emplace_back(year, month, 1, 0, 0, 0);
            // The last second of the month, with the length taken from the calendar: 28 February
            // in 2023 and 29 February in 2024.
            edges.emplace_back(year, month, DateTime::DaysInMonth(year, month), 23, 59, 59);
        }
    }
    // In pairs, for Madrid, Auckland and Santiago. Some of these local times do not exist in their
    // zone, such as 02:00 on 31 March in Madrid, where the clock jumps to 03:00.
    for (const DateTime& change : {DateTime(2024, 3, 31, 2, 0, 0), DateTime(2024, 10, 27, 3, 0, 0),
                                   DateTime(2024, 4, 7, 3, 0, 0), DateTime(2024, 9, 29, 2, 0, 0),
                                   DateTime(2024, 4, 7, 0, 0, 0), DateTime(2024, 9, 8, 0, 0, 0)}) {
        edges.push_back(change);
    }
    return edges;
}

// Gives each test a temporary folder and an open quenda.db with the three tables, still empty.
// Fill adds random rows to whichever database is open, and the comparison test opens a new one for
// each seed before filling it.
class ConsultasDifferentialTest : public Quenda::Testing::ProcessStateTest {
protected:
    void SetUp() override {
        ProcessStateTest::SetUp();
        Open("quenda.db");
    }
    // The new database is opened before the assignment closes the previous one, so each call needs
    // a name of its own to start from empty tables. The function returns void because the ASSERT
    // macros leave it with a plain return.
    void Open(const std::string& name) {
        db = std::make_unique<Database>(folder / name);
        ASSERT_TRUE(db->ensureTable<Lista>());
        ASSERT_TRUE(db->ensureTable<Usuario>());
        ASSERT_TRUE(db->ensureTable<Entrenamiento>());
    }
    // Runs of 1 to 9 jumps, each at one instant near an edge time of some zone or anywhere
    // in 2023-2024; a few runs share their second with another athlete's.
    void Fill(std::uint32_t seed, int athletes, int runs) {
        // The generator is seeded with a fixed number so that a failure can be repeated. An extra
        // draw anywhere below shifts all the draws after it and so changes the data of every seed.
        std::mt19937 random(seed);
        // The records go in with ID 0 and the database numbers them 1 to 3, which the ListaID
        // values below count on.
        for (int lista = 1; lista <= 3; ++lista) ASSERT_TRUE(db->insert(Lista{0, "Grupo " + std::to_string(lista)}));
        // Athlete i gets key i + 1 and the name "N" plus i, so key 2 is "N1", as the test checks
        // at its end. Six athletes are spread as lists 1, 2, 3, 1, 2, 3.
        for (int i = 0; i < athletes; ++i) {
            Usuario usuario;
            usuario.ListaID = 1 + i % 3;
            usuario.Nombre = "N" + std::to_string(i);
            usuario.Apellido = "A" + std::to_string(i);
            ASSERT_TRUE(db->insert(usuario));
        }
        const std::vector<DateTime> edges = EdgeTimes();
        const auto& saltos = GlobalConfiguration::Saltos();
        std::vector<Entrenamiento> jumps;
        std::int64_t previous = 0;
        for (int r = 0; r < runs; ++r) {
            // Set anew for each run because ToUtc reads an edge as local time of the current zone.
            // The last zone drawn stays set afterwards, so the test has to choose its own before
            // it queries.
            TimeZone::SetCurrent(Zones[random() % std::size(Zones)]);
            std::int64_t fecha;
            const int pick = static_cast<int>(random() % 10);
            // Picks 0 to 4 land near an edge, pick 5 repeats the previous run's second, and 6 to 9
            // land anywhere. A pick of 5 on the first run has nothing to repeat and takes the last
            // branch.
            if (pick < 5) {
                // The draw of 0 to 14400 less 7200 gives two hours either side of the edge, so
                // jumps fall just before and just after a month's bound or a clock change.
                fecha = TimeZone::ToUtc(edges[random() % edges.size()]) + static_cast<std::int64_t>(random() % 14401) - 7200;
            } else if (pick < 6 && previous != 0) {
                // The athlete is drawn after this, so the shared second may also go to the same
                // one. Then two runs merge into a longer one, or a series and a test stand at one
                // second.
                fecha = previous;
            } else {
                // Starts at 2023-01-01 00:00 UTC and spans 730 days. As 2024 has 366, this branch
                // stops at the end of 30 December; the edges cover the last day.
                fecha = 1672531200 + static_cast<std::int64_t>(random() % (2 * 365 * 86400));
            }
            previous = fecha;
            const int usuario = 1 + static_cast<int>(random() % static_cast<unsigned>(athletes));
            const bool isTest = random() % 3 == 0;
            const int length = 1 + static_cast<int>(random() % 9);
            for (int k = 0; k < length; ++k) {
                Entrenamiento e;
                e.UsuarioID = usuario;
                e.Fecha = fecha;
                e.IsTest = isTest;
                e.TipoSalto = saltos[random() % saltos.size()].name;
                // Tests draw 0 to 8 and series 1 to 3, so values repeat within a run. Those ties
                // are what makes the ID needed as the last sorting key.
                e.Secuencia = isTest ? static_cast<int>(random() % 9) : 1 + static_cast<int>(random() % 3);
                // Set directly and not through SetMedicion: the queries carry the height along
                // without working it out, so 0.00 to 49.99 is enough.
                e.Altura = static_cast<float>(random() % 5000) / 100.0f;
                // Texts absent, empty, short and longer than a short string holds, in any order.
                const char* const texts[] = {"", "Pie izq.", "Desde el cajón de 40 centímetros"};
                // Otherwise Despegue keeps its default. An empty text is a different value from an
                // absent one, and the comparison below tells them apart.
                if (random() % 3 == 0) e.Despegue = texts[random() % 3];
                e.Comentario = random() % 3 == 0 ? std::nullopt : std::optional<std::string>(texts[random() % 3]);
                jumps.push_back(e);
            }
        }
        // Stored out of time order, as runs of several stations would be.
        std::shuffle(jumps.begin(), jumps.end(), random);
        // Keys are given in this shuffled order, so a run's lowest ID need not belong to its
        // lowest Secuencia, and key order no longer follows time.
        ASSERT_TRUE(db->insertAll(jumps));
        // Another tool left IsTest NULL on some series jumps, some runs wholly and some partly;
        // the record reads them as series jumps, and so must every query.
        db->execute("update \"Entrenamiento\" set \"IsTest\" = null where \"IsTest\" = 0 and \"ID\" % 3 = 0");
        // All jumps of a run share Fecha, so this condition takes the series jumps of a run
        // together, while the one on ID above picks out single jumps.
        db->execute("update \"Entrenamiento\" set \"IsTest\" = null where \"IsTest\" = 0 and \"Fecha\" % 5 = 0");
    }

    TempFolder folder;
    std::unique_ptr<Database> db;
};

// Stores the data once per seed and reads it in each zone: the seconds in the table stay the same
// while the local days they fall on move. Each query's answer is compared with the Reference
// function for the same arguments.
TEST_F(ConsultasDifferentialTest, QueriesGiveWhatTheWholeTableGave) {
    const int athletes = 6;
    for (const std::uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        // A separate file per seed, so keys start again at 1 and rows of the previous seed cannot
        // mix in.
        Open("semilla-" + std::to_string(seed) + ".db");
        Fill(seed, athletes, 400);
        // Separate from the generator in Fill, so the queries drawn here do not shift when the
        // filling takes more or fewer draws.
        std::mt19937 random(seed * 7919);
        // Read after the NULLs were written, so the reference sees those jumps as the record gives
        // them, with IsTest false.
        const std::vector<Entrenamiento> all = db->readAll<Entrenamiento>();
        const auto& saltos = GlobalConfiguration::Saltos();
        for (const char* zone : Zones) {
            SCOPED_TRACE(zone);
            TimeZone::SetCurrent(zone);
            for (int usuario = 1; usuario <= athletes; ++usuario) {
                SCOPED_TRACE(testing::Message() << "athlete " << usuario);
                // Calendars: every month of the two years, by kind of training and for any.
                for (int year : {2022, 2023, 2024, 2025}) {
                    for (int month = 1; month <= 12; ++month) {
                        const DateTime first(year, month, 1);
                        for (const std::optional<bool> isTest : {std::optional<bool>(), std::optional<bool>(false), std::optional<bool>(true)}) {
                            std::set<int> days;
                            // The upper bound is the first midnight of the next month, also across
                            // a year's end, and must itself stay out.
                            for (const DateTime& d : Consultas::FechasConSaltos(*db, usuario, isTest, first, first.AddMonths(1))) {
                                days.insert(d.day);
                                // The set holds bare day numbers, so a jump at midnight on 1
                                // February, wrongly given for January, could hide as day 1.
                                // Checking the month catches it.
                                ASSERT_EQ(d.month, month);
                            }
                            ASSERT_EQ(days, Reference::MarkedDays(all, usuario, isTest, year, month)) << year << "/" << month;
                        }
                    }
                }
                // Statistics: random ranges of whole days, some starting or ending on an edge.
                const std::vector<DateTime> edges = EdgeTimes();
                for (int i = 0; i < 8; ++i) {
                    // Date drops the time of day, so the range starts at local midnight even when
                    // the edge was 23:59:59.
                    const DateTime a = edges[random() % edges.size()].Date();
                    // Between 0 and 59 days later; 0 gives a range of one whole day.
                    const DateTime b = a.AddDays(static_cast<int>(random() % 60));
                    const DateTime hasta(b.year, b.month, b.day, 23, 59, 59);
                    const std::string& tipo = saltos[random() % saltos.size()].name;
                    ASSERT_EQ(Ids(Consultas::SaltosDeTipo(*db, usuario, tipo, a, hasta)),
                              Reference::Statistics(all, usuario, tipo, a, hasta));
                }
                // Saved runs: random sets of chosen days, near and far apart.
                for (int i = 0; i < 6; ++i) {
                    std::vector<DateTime> days;
                    const DateTime start = edges[random() % edges.size()].Date();
                    // The condition draws a new number before each pass. With k at 0 it holds
                    // whatever is drawn, so there is at least one day, and k can reach 5, so there
                    // are at most six. The offsets run from -20 to 19 and may repeat a day.
                    for (int k = 0; k < 1 + static_cast<int>(random() % 6); ++k) days.push_back(start.AddDays(static_cast<int>(random() % 40) - 20));
                    for (const bool isTest : {false, true}) {
                        std::vector<std::tuple<std::int64_t, std::int64_t, std::int32_t>> runs;
                        // The tuples are compared as a list, so the order by time counts as well
                        // as head, second and length.
                        for (const Corrida& c : Consultas::CorridasEnDias(*db, usuario, isTest, days)) runs.emplace_back(c.ID, c.Fecha, c.Saltos);
                        ASSERT_EQ(runs, Reference::Runs(all, usuario, isTest, days));
                        std::set<std::int64_t> fechas;
                        std::set<std::int64_t> heads;
                        std::vector<std::int64_t> together;
                        for (const auto& [id, fecha, count] : runs) {
                            // The run is asked for by its second alone, so jumps of the other kind
                            // at that second belong to both answers.
                            ASSERT_EQ(Ids(Consultas::SaltosDeCorrida(*db, usuario, fecha)), Reference::Run(all, usuario, fecha));
                            ASSERT_EQ(Consultas::SaltoPorID(*db, id)->Fecha, fecha);
                            fechas.insert(fecha);
                            heads.insert(id);
                        }
                        // The export's readings: the runs' jumps in one, and the heads' times.
                        for (const std::int64_t fecha : fechas) {
                            // The set gives the seconds in ascending order and Run orders within
                            // each, so `together` is ordered by Fecha, Secuencia and ID.
                            // SaltosDeCorridas has to return that same order.
                            for (const std::int64_t id : Reference::Run(all, usuario, fecha)) together.push_back(id);
                        }
                        const std::vector<Entrenamiento> read = Consultas::SaltosDeCorridas(*db, usuario, fechas);
                        ASSERT_EQ(Ids(read), together);
                        // The same jumps handed over one by one through one reused record.
                        std::vector<Entrenamiento> walked;
                        // push_back copies each jump, which is needed because the next one
                        // overwrites the record; a kept reference would end up showing other data.
                        ASSERT_TRUE(Consultas::RecorrerSaltosDeCorridas(
                            *db, usuario, fechas, [&walked](const Entrenamiento& e) { walked.push_back(e); }));
                        // The order of the walk is not part of the check, so the copies are sorted
                        // into that of `together` first.
                        std::sort(walked.begin(), walked.end(), [](const Entrenamiento& a, const Entrenamiento& b) {
                            return std::tie(a.Fecha, a.Secuencia, a.ID) < std::tie(b.Fecha, b.Secuencia, b.ID);
                        });
                        ASSERT_EQ(Ids(walked), together);
                        for (std::size_t k = 0; k < walked.size(); ++k) {
                            // With one record reused, a text could survive from the jump before
                            // when the next has NULL or a shorter one. Equal keys would not show
                            // that, so the fields are compared with the separate reading.
                            ASSERT_EQ(std::tie(walked[k].TipoSalto, walked[k].Despegue, walked[k].Comentario, walked[k].Altura),
                                      std::tie(read[k].TipoSalto, read[k].Despegue, read[k].Comentario, read[k].Altura));
                        }
                        const auto byKey = Consultas::FechasDeSaltos(*db, usuario, heads);
                        // Equal sizes mean that no head was dropped; the loop then checks the time
                        // of each.
                        ASSERT_EQ(byKey.size(), heads.size());
                        for (const auto& [id, fecha] : byKey) ASSERT_EQ(Consultas::SaltoPorID(*db, id)->Fecha, fecha);
                        // Another athlete's keys must bring nothing. The formula picks the next
                        // athlete and wraps round, so 6 gives 6 % 6 + 1 = 1. With a single athlete
                        // it would pick the same one, hence the exception.
                        ASSERT_TRUE(Consultas::FechasDeSaltos(*db, usuario % athletes + 1, heads).empty() || athletes == 1);
                    }
                }
            }
        }
        // Groups and athletes by key.
        for (int lista = 0; lista <= 4; ++lista) {
            // Lists 0 and 4 do not exist, so the expected rows are empty there and the query must
            // give none. For 1 to 3 the order of the keys counts too.
            std::vector<std::int64_t> expected;
            for (const Usuario& u : db->readAll<Usuario>()) {
                if (u.ListaID == lista) expected.push_back(u.ID);
            }
            std::vector<std::int64_t> got;
            for (const Usuario& u : Consultas::UsuariosDeLista(*db, lista)) got.push_back(u.ID);
            EXPECT_EQ(got, expected);
        }
        EXPECT_EQ(Consultas::UsuarioPorID(*db, 2)->Nombre, "N1");
        // A key that is not in the table gives an empty optional and no default record; the next
        // line asks the same of jumps with key 0.
        EXPECT_FALSE(Consultas::UsuarioPorID(*db, 99).has_value());
        EXPECT_FALSE(Consultas::SaltoPorID(*db, 0).has_value());
    }
}

// Every statement seeks the index on the athlete, the stored IsTest (or its NULL) and, where
// it has one, the time range.
TEST_F(ConsultasDifferentialTest, EveryStatementSeeksTheIndexUpToItsTimeColumn) {
    // Some queries are kept as whole statements and others as a bare condition; SelectStatement
    // turns the latter into the full select that reads a record.
    const auto& table = Quenda::Platform::RecordMapping<Entrenamiento>::Description();
    // A statement and the constraints its plan must show as used for the index seek.
    struct Case {
        std::string sql;
        const char* seek;
    };
    // SQLite's plan writes `=?` for a NULL test as well, and `>?` and `<?` for bounds that include
    // their end, so the pairs with and without NULL expect the same text. The two readings by key
    // have no time range and stop at IsTest.
    const std::vector<Case> cases = {
        {Consultas::SqlFechasPorTipo, "(UsuarioID=? AND IsTest=? AND Fecha>? AND Fecha<?)"},
        {Consultas::SqlFechas, "(UsuarioID=? AND IsTest=? AND Fecha>? AND Fecha<?)"},
        {Consultas::SqlFechasNulas, "(UsuarioID=? AND IsTest=? AND Fecha>? AND Fecha<?)"},
        {Consultas::SqlCorridas, "(UsuarioID=? AND IsTest=? AND Fecha>? AND Fecha<?)"},
        {Consultas::SqlCorridasNulas, "(UsuarioID=? AND IsTest=? AND Fecha>? AND Fecha<?)"},
        {table.SelectStatement(Consultas::WhereSaltosDeTipo), "(UsuarioID=? AND IsTest=? AND Fecha>? AND Fecha<?)"},
        {table.SelectStatement(Consultas::WhereSaltosDeTipoNulos), "(UsuarioID=? AND IsTest=? AND Fecha>? AND Fecha<?)"},
        {table.SelectStatement(Consultas::WhereSaltosDeCorrida), "(UsuarioID=? AND IsTest=? AND Fecha=?)"},
        {table.SelectStatement(Consultas::WhereSaltosDeCorridaNulos), "(UsuarioID=? AND IsTest=? AND Fecha=?)"},
        {table.SelectStatement(Consultas::WhereSaltosEnRango), "(UsuarioID=? AND IsTest=? AND Fecha>? AND Fecha<?)"},
        {table.SelectStatement(Consultas::WhereSaltosEnRangoNulos), "(UsuarioID=? AND IsTest=? AND Fecha>? AND Fecha<?)"},
        {Consultas::SqlClavesYFechas, "(UsuarioID=? AND IsTest=?)"},
        {Consultas::SqlClavesYFechasNulas, "(UsuarioID=? AND IsTest=?)"},
    };
    for (const Case& c : cases) {
        std::vector<Quenda::Platform::DbValue> arguments;
        // One value is bound for each question mark, so a statement may change its number of
        // parameters without a change here. The 1 is a filler: explaining a plan does not run the
        // statement.
        for (const char ch : c.sql) {
            if (ch == '?') arguments.emplace_back(std::int64_t{1});
        }
        std::string plan;
        ASSERT_TRUE(db->select("explain query plan " + c.sql, arguments, [&plan](Quenda::Platform::RowReader& row) {
            std::int32_t id = 0;
            std::int32_t parent = 0;
            std::int32_t unused = 0;
            std::string detail;
            // Columns are read in order, so the three numbers must be taken first to reach the
            // text of the step.
            row.Read(id);
            row.Read(parent);
            row.Read(unused);
            row.Read(detail);
            plan += detail + "\n";
        })) << c.sql;
        // The index name, a space and the constraints have to appear as one piece. A plan that
        // seeks on the athlete alone has a shorter list and fails.
        EXPECT_NE(plan.find(std::string("INDEX IX_Entrenamiento_UsuarioID_IsTest_Fecha ") + c.seek), std::string::npos)
            << c.sql << "\n" << plan;
        // A plan can have several steps, so one good seek does not rule out a scan in another.
        EXPECT_EQ(plan.find("SCAN Entrenamiento"), std::string::npos) << c.sql << "\n" << plan;
    }
}

// Each screen's query runs on the index, never over the whole jump table.
TEST_F(ConsultasDifferentialTest, TheScreensQueriesUseTheIndex) {
    // Goes through the SQLite command line with literal values, and the plans of the three
    // statements arrive joined in one text.
    const std::string plan = Quenda::Testing::SqliteCli(
        folder / "quenda.db",
        "explain query plan select min(\"ID\"), \"Fecha\", count(*) from \"Entrenamiento\" where \"UsuarioID\" = 1 "
        "and \"IsTest\" = 0 and \"Fecha\" >= 0 and \"Fecha\" <= 9 group by \"Fecha\" order by \"Fecha\";"
        "explain query plan select distinct \"Fecha\" from \"Entrenamiento\" where \"UsuarioID\" = 1 "
        "and \"Fecha\" >= 0 and \"Fecha\" <= 9 order by \"Fecha\";"
        "explain query plan select * from \"Entrenamiento\" where \"UsuarioID\" = 1 and \"Fecha\" = 5;");
    // The line break limits this to a scan of the bare table; a step that walks an index has more
    // text after the name.
    EXPECT_EQ(plan.find("SCAN Entrenamiento\n"), std::string::npos) << plan;
    // Among the three statements, the first fixes IsTest and so can seek on all the columns. It is
    // covering because an index entry holds Fecha and the row's integer key, so the table itself
    // is not read.
    EXPECT_NE(plan.find("USING COVERING INDEX IX_Entrenamiento_UsuarioID_IsTest_Fecha (UsuarioID=? AND IsTest=? AND Fecha>? AND Fecha<?)"),
              std::string::npos)
        << plan;
}

}  // namespace
