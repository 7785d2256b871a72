// SPDX-License-Identifier: GPL-3.0-or-later
// Each screen's database work on a club's database (200 athletes; 10k, 100k and 1M jumps)
// against the floor: the same indexed statement prepared once and stepped bare, reading each
// column with its typed sqlite3_column_* call only. Run with random interleaving and
// repetitions (scripts/bench), so both sides share the machine's state.
//
// The screens: the training calendar opened (the athlete, then one month's days) and one month
// click; the statistics of one kind over ten years; the saved runs of a month's chosen days;
// one run opened (its first jump, then its jumps); one group's roster. Series jumps are sought
// twice on both sides, for IsTest 0 and for IsTest NULL, since the index keeps them apart.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <map>
#include <string>
#include <vector>

#include "BenchDatabase.h"
#include "platform/db/Database.h"
#include "platform/locale/TimeZone.h"
#include "platform/log/Log.h"
#include "records/Consultas.h"
#include "records/Entrenamiento.h"
#include "records/Usuario.h"

namespace {

using Quenda::Bench::BenchDatabase;
using Quenda::Models::Consultas;
using Quenda::Models::Entrenamiento;
using Quenda::Models::Usuario;
using Quenda::Platform::Database;
using Quenda::Platform::DateTime;
using Quenda::Platform::RecordMapping;
using Quenda::Platform::TimeZone;

constexpr int Athlete = 100;
constexpr int Group = 10;
const DateTime Month(2019, 6, 1);

// Makes a club file once per process and size, then returns the same path. The library may call a
// benchmark function several times, and both sides of a pair must read the same file. The total is
// shared out among the athletes by whole division, so 10,000 jumps over 200 athletes are 50 each.
std::filesystem::path ClubWith(std::int64_t jumps) {
    static std::map<std::int64_t, std::filesystem::path> made;
    auto found = made.find(jumps);
    if (found != made.end()) return found->second;
    Quenda::Platform::Log::SetStderr(false);
    auto file = BenchDatabase::Folder() / ("club-" + std::to_string(jumps) + ".db");
    BenchDatabase::CreateClub(file, BenchDatabase::ClubAthletes, static_cast<int>(jumps / BenchDatabase::ClubAthletes));
    made.emplace(jumps, file);
    return file;
}

// Called first in each benchmark here, so that the zone does not depend on which one ran before.
void Setup() { TimeZone::SetCurrent("Europe/Madrid"); }

// The bare side: one connection, statements prepared once, typed column reads only.
class Bare {
public:
    explicit Bare(const std::filesystem::path& file) {
        // Read-only mode does not create a missing file, so ClubWith has to make it first.
        sqlite3_open_v2(file.c_str(), &connection_, SQLITE_OPEN_READONLY, nullptr);
    }
    ~Bare() {
        // Statements go before the connection, because sqlite3_close refuses to close while any of
        // them is left.
        for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
        sqlite3_close(connection_);
    }
    // A copy would finalize the same statements and close the same connection a second time.
    Bare(const Bare&) = delete;
    Bare& operator=(const Bare&) = delete;

    // Prepares a text at its first use and then hands out the same statement, so in a timed loop
    // only the first iteration pays for preparing. Bare keeps ownership and callers must not
    // finalize it. Old bindings survive a reset, so callers bind their parameters again before
    // stepping.
    sqlite3_stmt* Statement(const std::string& sql) {
        auto found = statements_.find(sql);
        if (found != statements_.end()) return found->second;
        sqlite3_stmt* statement = nullptr;
        // The persistent flag tells SQLite that the statement will be kept for long and reused
        // many times.
        sqlite3_prepare_v3(connection_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
        return statements_.emplace(sql, statement).first->second;
    }

private:
    sqlite3* connection_ = nullptr;
    std::map<std::string, sqlite3_stmt*> statements_;
};

// Low and High take the local clock reading as if it were UTC and widen the range by the margin at
// both ends. Rows that only the margin lets in are read and counted on the bare side too, as
// nothing here filters them out afterwards.
std::int64_t Low(const DateTime& local) { return local.SecondsSinceEpochAsIfUtc() - Consultas::MargenSegundos; }
std::int64_t High(const DateTime& local) { return local.SecondsSinceEpochAsIfUtc() + Consultas::MargenSegundos; }

// Steps a bound statement to its end, reading each row's columns typed.
template <typename ReadRow>
std::int64_t Step(sqlite3_stmt* statement, ReadRow&& readRow) {
    std::int64_t rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        readRow(statement);
        ++rows;
    }
    // Without the reset the next sqlite3_bind call on this cached statement would fail, and the
    // finished read would not be ready to run again.
    sqlite3_reset(statement);
    return rows;
}

// The column numbers and types follow the order in which the Entrenamiento mapping lists its
// columns, with the athlete at 1 and the date at 2. A change to that mapping must be repeated
// here. DoNotOptimize keeps the compiler from dropping reads whose values nobody uses.
void ReadJump(sqlite3_stmt* s) {
    benchmark::DoNotOptimize(sqlite3_column_int(s, 0));
    benchmark::DoNotOptimize(sqlite3_column_int(s, 1));
    benchmark::DoNotOptimize(sqlite3_column_int64(s, 2));
    benchmark::DoNotOptimize(sqlite3_column_text(s, 3));
    for (int c = 4; c <= 9; ++c) benchmark::DoNotOptimize(sqlite3_column_double(s, c));
    benchmark::DoNotOptimize(sqlite3_column_int(s, 10));
    benchmark::DoNotOptimize(sqlite3_column_int(s, 11));
    benchmark::DoNotOptimize(sqlite3_column_text(s, 12));
    benchmark::DoNotOptimize(sqlite3_column_text(s, 13));
}

// Tied in the same way to the column order of the Usuario mapping, ten columns from 0 to 9.
void ReadUsuario(sqlite3_stmt* s) {
    benchmark::DoNotOptimize(sqlite3_column_int(s, 0));
    benchmark::DoNotOptimize(sqlite3_column_int(s, 1));
    for (int c = 2; c <= 5; ++c) benchmark::DoNotOptimize(sqlite3_column_text(s, c));
    benchmark::DoNotOptimize(sqlite3_column_int(s, 6));
    benchmark::DoNotOptimize(sqlite3_column_double(s, 7));
    benchmark::DoNotOptimize(sqlite3_column_text(s, 8));
    benchmark::DoNotOptimize(sqlite3_column_text(s, 9));
}

void ReadFecha(sqlite3_stmt* s) { benchmark::DoNotOptimize(sqlite3_column_int64(s, 0)); }

const std::string& JumpSelect(const char* where) {
    // The key is the pointer, not the text it points to, so callers must pass constants that live
    // as long as the program, as those of Consultas do. Building the text once keeps that work out
    // of later iterations, and the returned reference stays valid because map nodes do not move.
    static std::map<const char*, std::string> built;
    auto found = built.find(where);
    if (found == built.end()) found = built.emplace(where, RecordMapping<Entrenamiento>::Description().SelectStatement(where)).first;
    return found->second;
}

const std::string& UsuarioSelect(const char* where) {
    // This map must stay apart from the one in JumpSelect: Consultas::WherePorID is passed to both
    // functions, and a shared map would return the select of the wrong table.
    static std::map<const char*, std::string> built;
    auto found = built.find(where);
    if (found == built.end()) found = built.emplace(where, RecordMapping<Usuario>::Description().SelectStatement(where)).first;
    return found->second;
}

// Adds up the dates from the two index seeks, first IsTest 0 and then IsTest NULL. For June 2019
// the range runs from 1 June less the margin to 1 July plus the margin.
std::int64_t BareMonth(Bare& bare, const DateTime& first) {
    sqlite3_stmt* s = bare.Statement(Consultas::SqlFechasPorTipo);
    sqlite3_bind_int(s, 1, Athlete);
    sqlite3_bind_int(s, 2, 0);
    sqlite3_bind_int64(s, 3, Low(first));
    sqlite3_bind_int64(s, 4, High(first.AddMonths(1)));
    const std::int64_t stored = Step(s, ReadFecha);
    // The NULL test is part of this text and takes no parameter, so the dates move up to places 2
    // and 3.
    sqlite3_stmt* nulls = bare.Statement(Consultas::SqlFechasNulas);
    sqlite3_bind_int(nulls, 1, Athlete);
    sqlite3_bind_int64(nulls, 2, Low(first));
    sqlite3_bind_int64(nulls, 3, High(first.AddMonths(1)));
    return stored + Step(nulls, ReadFecha);
}

// Gives 1 when the athlete exists and 0 when not, since the search is by key.
std::int64_t BareUsuario(Bare& bare) {
    sqlite3_stmt* s = bare.Statement(UsuarioSelect(Consultas::WherePorID));
    sqlite3_bind_int(s, 1, Athlete);
    return Step(s, ReadUsuario);
}

// The training calendar opened: the athlete named on the title, then the shown month's days.
void BM_ScreenCalendarOpen(benchmark::State& state) {
    Setup();
    // Opened before the loop, so neither making the club nor opening the handle is timed.
    Database db(ClubWith(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(Consultas::UsuarioPorID(db, Athlete));
        benchmark::DoNotOptimize(Consultas::FechasConSaltos(db, Athlete, false, Month, Month.AddMonths(1)));
    }
}
void BM_BareCalendarOpen(benchmark::State& state) {
    Setup();
    Bare bare(ClubWith(state.range(0)));
    for (auto _ : state) {
        // The same two reads in the same order as the screen side, so the difference between the
        // pair is the cost of the layers above SQLite.
        benchmark::DoNotOptimize(BareUsuario(bare));
        benchmark::DoNotOptimize(BareMonth(bare, Month));
    }
}

// One month click: each iteration the next of the ten years' months.
void BM_ScreenMonthClick(benchmark::State& state) {
    Setup();
    Database db(ClubWith(state.range(0)));
    int month = 0;
    for (auto _ : state) {
        // Iteration 13 asks for February 2016 and iteration 120 is back at January 2015. Walking
        // through the months keeps a single month's rows from deciding the figure.
        const DateTime first = DateTime(2015, 1, 1).AddMonths(month++ % 120);
        benchmark::DoNotOptimize(Consultas::FechasConSaltos(db, Athlete, false, first, first.AddMonths(1)));
    }
}
void BM_BareMonthClick(benchmark::State& state) {
    Setup();
    Bare bare(ClubWith(state.range(0)));
    int month = 0;
    // Must walk the months exactly as the screen side does, or the two would read different rows.
    for (auto _ : state) benchmark::DoNotOptimize(BareMonth(bare, DateTime(2015, 1, 1).AddMonths(month++ % 120)));
}

// The statistics of one kind over the ten years (what the chart is drawn from too).
const DateTime Desde(2015, 1, 1);
// The last second of 2024, so that with Desde the range covers ten whole calendar years.
const DateTime Hasta(2024, 12, 31, 23, 59, 59);
const char* const Kind = "COUNTER MOVEMENT JUMP";

void BM_ScreenStatistics(benchmark::State& state) {
    Setup();
    Database db(ClubWith(state.range(0)));
    std::size_t jumps = 0;
    for (auto _ : state) {
        const auto rows = Consultas::SaltosDeTipo(db, Athlete, Kind, Desde, Hasta);
        // Kept from the last iteration and reported as a plain count, which shows how many rows
        // the time was spent on.
        jumps = rows.size();
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["jumps"] = static_cast<double>(jumps);
}
void BM_BareStatistics(benchmark::State& state) {
    Setup();
    Bare bare(ClubWith(state.range(0)));
    // Lives outside the loop because SQLITE_STATIC below makes SQLite keep the pointer instead of
    // copying the text, so the string must stay unchanged while the statement is stepped.
    const std::string kind = Kind;
    for (auto _ : state) {
        // Both conditions take the same four parameters in the same places, so one set of bindings
        // serves for the two.
        for (const char* where : {Consultas::WhereSaltosDeTipo, Consultas::WhereSaltosDeTipoNulos}) {
            sqlite3_stmt* s = bare.Statement(JumpSelect(where));
            sqlite3_bind_int(s, 1, Athlete);
            sqlite3_bind_int64(s, 2, Low(Desde));
            sqlite3_bind_int64(s, 3, High(Hasta));
            sqlite3_bind_text(s, 4, kind.data(), static_cast<int>(kind.size()), SQLITE_STATIC);
            benchmark::DoNotOptimize(Step(s, ReadJump));
        }
    }
}

// The saved runs of every day of one month chosen on the calendar (the widest choice).
std::vector<DateTime> MonthDays() {
    std::vector<DateTime> days;
    // June has 30 days, so the list matches the range from 1 June to 1 July that the bare side
    // binds.
    for (int d = 1; d <= 30; ++d) days.emplace_back(2019, 6, d);
    return days;
}

void BM_ScreenSavedRuns(benchmark::State& state) {
    Setup();
    Database db(ClubWith(state.range(0)));
    const std::vector<DateTime> days = MonthDays();
    for (auto _ : state) benchmark::DoNotOptimize(Consultas::CorridasEnDias(db, Athlete, false, days));
}
void BM_BareSavedRuns(benchmark::State& state) {
    Setup();
    Bare bare(ClubWith(state.range(0)));
    // A run comes back as one row of three numbers, so ReadJump does not fit here.
    const auto read = [](sqlite3_stmt* row) {
        benchmark::DoNotOptimize(sqlite3_column_int(row, 0));
        benchmark::DoNotOptimize(sqlite3_column_int64(row, 1));
        benchmark::DoNotOptimize(sqlite3_column_int(row, 2));
    };
    for (auto _ : state) {
        // The chosen days follow one another without a gap, so the bare side asks for them as a
        // single range instead of day by day.
        sqlite3_stmt* s = bare.Statement(Consultas::SqlCorridas);
        sqlite3_bind_int(s, 1, Athlete);
        sqlite3_bind_int(s, 2, 0);
        sqlite3_bind_int64(s, 3, Low(DateTime(2019, 6, 1)));
        sqlite3_bind_int64(s, 4, High(DateTime(2019, 7, 1)));
        benchmark::DoNotOptimize(Step(s, read));
        sqlite3_stmt* nulls = bare.Statement(Consultas::SqlCorridasNulas);
        sqlite3_bind_int(nulls, 1, Athlete);
        sqlite3_bind_int64(nulls, 2, Low(DateTime(2019, 6, 1)));
        sqlite3_bind_int64(nulls, 3, High(DateTime(2019, 7, 1)));
        benchmark::DoNotOptimize(Step(nulls, read));
    }
}

// One run opened: its first jump by key, then the run's jumps.
std::int64_t SomeRun(Database& db) {
    // Both sides of the pair call this before their loops, so the search is not timed and both
    // open the same run. When the month has no runs the id falls back to 1.
    const auto runs = Consultas::CorridasEnDias(db, Athlete, false, MonthDays());
    return runs.empty() ? 1 : runs.front().ID;
}

void BM_ScreenOpenRun(benchmark::State& state) {
    Setup();
    Database db(ClubWith(state.range(0)));
    const std::int64_t id = SomeRun(db);
    for (auto _ : state) {
        const auto head = Consultas::SaltoPorID(db, id);
        // A run is identified by its athlete and its date, which is why the first jump has to be
        // read before the others can be sought.
        benchmark::DoNotOptimize(Consultas::SaltosDeCorrida(db, head->UsuarioID, head->Fecha));
    }
}
void BM_BareOpenRun(benchmark::State& state) {
    Setup();
    std::int64_t id = 1;
    {
        // The block closes this handle before the bare connection opens, so only one connection is
        // open during the timing.
        Database db(ClubWith(state.range(0)));
        id = SomeRun(db);
    }
    Bare bare(ClubWith(state.range(0)));
    for (auto _ : state) {
        sqlite3_stmt* head = bare.Statement(JumpSelect(Consultas::WherePorID));
        sqlite3_bind_int64(head, 1, id);
        std::int64_t usuario = 0;
        std::int64_t fecha = 0;
        // The values are copied out while the row is current, because Step resets the statement
        // before it returns and its columns can no longer be read then.
        Step(head, [&](sqlite3_stmt* row) {
            ReadJump(row);
            usuario = sqlite3_column_int64(row, 1);
            fecha = sqlite3_column_int64(row, 2);
        });
        for (const char* where : {Consultas::WhereSaltosDeCorrida, Consultas::WhereSaltosDeCorridaNulos}) {
            sqlite3_stmt* run = bare.Statement(JumpSelect(where));
            sqlite3_bind_int64(run, 1, usuario);
            sqlite3_bind_int64(run, 2, fecha);
            benchmark::DoNotOptimize(Step(run, ReadJump));
        }
    }
}

// One group's roster (20 of the 200 athletes).
void BM_ScreenRoster(benchmark::State& state) {
    Setup();
    Database db(ClubWith(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(Consultas::UsuariosDeLista(db, Group));
}
void BM_BareRoster(benchmark::State& state) {
    Setup();
    Bare bare(ClubWith(state.range(0)));
    for (auto _ : state) {
        // The list id is the only parameter, and the rows are read in full with the same reader as
        // a single athlete.
        sqlite3_stmt* s = bare.Statement(UsuarioSelect(Consultas::WhereUsuariosDeLista));
        sqlite3_bind_int(s, 1, Group);
        benchmark::DoNotOptimize(Step(s, ReadUsuario));
    }
}

}  // namespace

// Starts with an arrow because it is pasted after BENCHMARK(...) and continues that call chain.
// The arguments are the jumps of the whole club; with 200 athletes they mean 50, 500 and 5,000 per
// athlete.
#define QUENDA_SIZES ->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond)
// Registered in pairs, screen side then bare side, with the same sizes, so that each result has
// its floor.
BENCHMARK(BM_ScreenCalendarOpen) QUENDA_SIZES;
BENCHMARK(BM_BareCalendarOpen) QUENDA_SIZES;
BENCHMARK(BM_ScreenMonthClick) QUENDA_SIZES;
BENCHMARK(BM_BareMonthClick) QUENDA_SIZES;
BENCHMARK(BM_ScreenStatistics) QUENDA_SIZES;
BENCHMARK(BM_BareStatistics) QUENDA_SIZES;
BENCHMARK(BM_ScreenSavedRuns) QUENDA_SIZES;
BENCHMARK(BM_BareSavedRuns) QUENDA_SIZES;
BENCHMARK(BM_ScreenOpenRun) QUENDA_SIZES;
BENCHMARK(BM_BareOpenRun) QUENDA_SIZES;
BENCHMARK(BM_ScreenRoster) QUENDA_SIZES;
BENCHMARK(BM_BareRoster) QUENDA_SIZES;

BENCHMARK_MAIN();
