// SPDX-License-Identifier: GPL-3.0-or-later
// The record layer against SQLite itself: reading the jump table whole and saving runs.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <map>

#include "BenchDatabase.h"
#include "platform/db/Database.h"
#include "records/Entrenamiento.h"

namespace {

using Quenda::Bench::BenchDatabase;
using Quenda::Models::Entrenamiento;
using Quenda::Platform::Database;
using Quenda::Platform::RecordMapping;

// Makes each size once per process and remembers its path. The library may call a benchmark
// function several times while it settles the iteration count, and both read benchmarks use the
// same sizes, so without the map the million-jump file would be rebuilt again and again.
std::filesystem::path DatabaseWith(std::int64_t jumps) {
    static std::map<std::int64_t, std::filesystem::path> made;
    auto found = made.find(jumps);
    if (found != made.end()) return found->second;
    auto file = BenchDatabase::Folder() / ("jumps-" + std::to_string(jumps) + ".db");
    BenchDatabase::Create(file, jumps);
    // Recorded only after Create returns, so a failure that throws leaves no entry for a half-made
    // file.
    made.emplace(jumps, file);
    return file;
}

void BM_ReadAll(benchmark::State& state) {
    // Building and opening the database happen before the loop and are not timed. The vector of
    // rows is made and destroyed inside it, so releasing the rows is part of the figure.
    Database db(DatabaseWith(state.range(0)));
    for (auto _ : state) {
        auto rows = db.readAll<Entrenamiento>();
        benchmark::DoNotOptimize(rows.data());
    }
    // Counts one item per jump, so the report gives rows per second, comparable across sizes and
    // with the bare version.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The floor: the same statement stepped bare, each column read once with the typed call its
// stored type needs (no sqlite3_column_type), nothing kept.
void BM_BareStep(benchmark::State& state) {
    sqlite3* connection = nullptr;
    sqlite3_open_v2(DatabaseWith(state.range(0)).c_str(), &connection, SQLITE_OPEN_READONLY, nullptr);
    // Taking the statement from the mapping makes both benchmarks run the same SQL. The column
    // numbers below follow its order, so a change to the record's columns must be carried over
    // here by hand.
    const std::string sql = RecordMapping<Entrenamiento>::Description().SelectAllStatement();
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(connection, sql.c_str(), -1, &statement, nullptr);
    for (auto _ : state) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_int(statement, 0));
            benchmark::DoNotOptimize(sqlite3_column_int(statement, 1));
            benchmark::DoNotOptimize(sqlite3_column_int64(statement, 2));
            benchmark::DoNotOptimize(sqlite3_column_text(statement, 3));
            for (int c = 4; c <= 9; ++c) benchmark::DoNotOptimize(sqlite3_column_double(statement, c));
            benchmark::DoNotOptimize(sqlite3_column_int(statement, 10));
            benchmark::DoNotOptimize(sqlite3_column_int(statement, 11));
            benchmark::DoNotOptimize(sqlite3_column_text(statement, 12));
            benchmark::DoNotOptimize(sqlite3_column_text(statement, 13));
        }
        // Rewinds the prepared statement so the next iteration reads from the first row without
        // preparing it again.
        sqlite3_reset(statement);
    }
    // The statement goes first: sqlite3_close refuses to close a connection that still has
    // unfinalized statements.
    sqlite3_finalize(statement);
    sqlite3_close(connection);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Builds the file anew on each call, with the tables, lists and athletes but no jumps, so rows
// from an earlier benchmark call cannot slow down or enlarge the next one.
std::filesystem::path EmptyDatabase() {
    auto file = BenchDatabase::Folder() / "insert.db";
    BenchDatabase::Create(file, 0);
    return file;
}

void BM_InsertAll(benchmark::State& state) {
    const auto jumps = BenchDatabase::MakeJumps(state.range(0));
    Database db(EmptyDatabase());
    for (auto _ : state) {
        benchmark::DoNotOptimize(db.insertAll(jumps));
        // Emptying the table stays off the clock, and each iteration inserts into a table without
        // jumps instead of a growing one.
        state.PauseTiming();
        db.execute("delete from \"Entrenamiento\"");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A bare prepared insert in one transaction, binding the same columns.
void BM_BareInsert(benchmark::State& state) {
    const auto jumps = BenchDatabase::MakeJumps(state.range(0));
    sqlite3* connection = nullptr;
    sqlite3_open_v2(EmptyDatabase().c_str(), &connection, SQLITE_OPEN_READWRITE, nullptr);
    const std::string sql = RecordMapping<Entrenamiento>::Description().InsertStatement();
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(connection, sql.c_str(), -1, &statement, nullptr);
    // SQLITE_STATIC makes SQLite use the text in place without copying it. That holds because
    // jumps is constant and outlives every step of the statement.
    auto bindText = [statement](int index, const std::optional<std::string>& text) {
        if (text) sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
        else sqlite3_bind_null(statement, index);
    };
    for (auto _ : state) {
        // A single transaction covers all the jumps, so the cost of one commit is shared among
        // them; "immediate" takes the write lock at the start rather than at the first insert.
        sqlite3_exec(connection, "begin immediate", nullptr, nullptr, nullptr);
        for (const Entrenamiento& jump : jumps) {
            // Parameters count from 1, and the order of the binds must match the mapping's insert
            // statement: 13 values, from UsuarioID to Comentario.
            int i = 1;
            sqlite3_bind_int(statement, i++, jump.UsuarioID);
            sqlite3_bind_int64(statement, i++, jump.Fecha);
            sqlite3_bind_text(statement, i++, jump.TipoSalto.data(), static_cast<int>(jump.TipoSalto.size()), SQLITE_STATIC);
            sqlite3_bind_double(statement, i++, jump.TiempoTotal);
            sqlite3_bind_double(statement, i++, jump.TiempoContacto);
            sqlite3_bind_double(statement, i++, jump.TiempoVuelo);
            sqlite3_bind_double(statement, i++, jump.Altura);
            sqlite3_bind_double(statement, i++, jump.Velocidad);
            sqlite3_bind_double(statement, i++, jump.Q);
            sqlite3_bind_int(statement, i++, jump.Secuencia);
            sqlite3_bind_int(statement, i++, jump.IsTest ? 1 : 0);
            bindText(i++, jump.Despegue);
            bindText(i++, jump.Comentario);
            sqlite3_step(statement);
            // A reset keeps the old bindings. Since each jump binds all 13 parameters, with null
            // for an absent text, a "40 cm" comment cannot carry over to the next jump.
            sqlite3_reset(statement);
        }
        sqlite3_exec(connection, "commit", nullptr, nullptr, nullptr);
        state.PauseTiming();
        sqlite3_exec(connection, "delete from \"Entrenamiento\"", nullptr, nullptr, nullptr);
        state.ResumeTiming();
    }
    sqlite3_finalize(statement);
    sqlite3_close(connection);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

// The argument reaches the functions as state.range(0). The record layer and its bare counterpart
// are registered with equal sizes and units, so their times can be compared line by line.
BENCHMARK(BM_ReadAll)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareStep)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertAll)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareInsert)->Arg(10000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
