// SPDX-License-Identifier: GPL-3.0-or-later
// The database time of opening "Usuarios" and then "Calendario" (each screen a new handle, as
// on the station) on the file and on a PostgreSQL server on this machine, the two interleaved
// in one run. The floor is the file. Each side also reports the statements the store received
// per pair of screens (the server counts them in its own log, in an untimed pass).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "BenchDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseLocation.h"
#include "platform/db/TestPostgresServer.h"
#include "records/Entrenamiento.h"
#include "records/Lista.h"
#include "records/Usuario.h"

namespace {

using Quenda::Platform::Database;
using Quenda::Platform::DatabaseLocation;
namespace Models = Quenda::Models;

constexpr int Athletes = 40;
constexpr int Jumps = 2000;

// Needs an empty store: the athletes are given ListaID 1 and the jumps UsuarioID 1 to 40, which
// relies on the store numbering its first records from 1.
void Fill(Database& db) {
    db.ensureTable<Models::Lista>();
    db.ensureTable<Models::Usuario>();
    db.ensureTable<Models::Entrenamiento>();
    db.insert(Models::Lista{0, "Juveniles"});
    std::vector<Models::Usuario> athletes(Athletes);
    for (int i = 0; i < Athletes; ++i) {
        athletes[i].ListaID = 1;
        athletes[i].Apellido = "Apellido" + std::to_string(i);
        athletes[i].Nombre = "Nombre";
    }
    db.insertAll(athletes);
    std::vector<Models::Entrenamiento> jumps = Quenda::Bench::BenchDatabase::MakeJumps(Jumps);
    // Deals the jumps out in turn: jumps 0 and 40 go to athlete 1, jump 39 to athlete 40. With
    // 2,000 jumps that makes 50 for each athlete.
    for (std::size_t i = 0; i < jumps.size(); ++i) jumps[i].UsuarioID = static_cast<std::int64_t>(1 + i % Athletes);
    db.insertAll(jumps);
}

// What the two screens ask of their store when they open.
std::size_t OpenUsuariosThenCalendario(const DatabaseLocation& location) {
    // The sum is returned so that the caller can hand it to DoNotOptimize and the reads count as
    // used.
    std::size_t rows = 0;
    {
        // The inner block closes this handle before the second screen opens its own, so nothing is
        // carried over in it.
        Database usuarios(location);
        usuarios.ensureTable<Models::Lista>();
        usuarios.ensureTable<Models::Usuario>();
        rows += usuarios.readAll<Models::Lista>().size();
        // The column name is quoted because PostgreSQL folds unquoted names to lower case; SQLite
        // accepts the same quoting.
        rows += usuarios.readWhere<Models::Usuario>("where \"ListaID\" = ?", {std::int64_t{1}}).size();
    }
    Database calendario(location);
    calendario.ensureTable<Models::Lista>();
    calendario.ensureTable<Models::Usuario>();
    calendario.ensureTable<Models::Entrenamiento>();
    rows += calendario.readAll<Models::Lista>().size();
    rows += calendario.readWhere<Models::Usuario>("where \"ListaID\" = ?", {std::int64_t{1}}).size();
    rows += calendario
                .readWhere<Models::Entrenamiento>("where \"UsuarioID\" = ? and \"Fecha\" >= ? and \"Fecha\" < ?",
                                                  {std::int64_t{1}, std::int64_t{0}, std::int64_t{4102444800}})
                .size();
    return rows;
}

struct Stores {
    Stores() {
        if (!server.Ready()) {
            std::cerr << "no server: " << server.Problem() << "\n";
            // Ends the whole process, since the file's times alone would give no comparison.
            std::exit(1);
        }
        const std::filesystem::path file = Quenda::Bench::BenchDatabase::Folder() / "server-compare.db";
        // A file left by an earlier run would keep its rows, and Fill would add to them.
        std::filesystem::remove(file);
        fileLocation = DatabaseLocation::File(file);
        serverLocation = DatabaseLocation::Server(server.SocketConnection());
        Database fileDb(fileLocation);
        Fill(fileDb);
        Database serverDb(serverLocation);
        Fill(serverDb);
        // Runs after both stores are filled and before any timed loop, as the constructor finishes
        // before the loop starts.
        serverStatements = CountServerStatements();
    }

    // The statements of one pair of screens after the first (the station's usual case).
    std::size_t CountServerStatements() {
        // This pair runs before logging is switched on, so what only a first opening needs is not
        // counted.
        OpenUsuariosThenCalendario(serverLocation);
        server.Psql("alter system set log_statement = 'all'");
        // The setting above is only written to the configuration; the reload makes it take effect.
        // The server applies it on its own time, hence the pause.
        server.Psql("select pg_reload_conf()");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const std::filesystem::path log = server.Folder() / "server.log";
        // Counting starts from the present end of the log, which leaves out the filling and the
        // first pair.
        const std::size_t from = std::filesystem::file_size(log);
        OpenUsuariosThenCalendario(serverLocation);
        // Gives the server time to write its last lines before the log is read.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::ifstream in(log);
        in.seekg(static_cast<std::streamoff>(from));
        std::size_t count = 0;
        for (std::string line; std::getline(in, line);) {
            // Plain statements and prepared ones are logged with different words, so both are
            // sought. The test adds 0 or 1, and further lines of a long statement lack the prefix
            // and add nothing.
            count += line.find("LOG:  statement: ") != std::string::npos || line.find("LOG:  execute ") != std::string::npos;
        }
        // Logging goes off again so that it does not weigh on the timed server runs.
        server.Psql("alter system reset log_statement");
        server.Psql("select pg_reload_conf()");
        return count;
    }

    Quenda::Testing::TestPostgresServer server;
    DatabaseLocation fileLocation;
    DatabaseLocation serverLocation;
    std::size_t serverStatements = 0;
};

Stores& TheStores() {
    // Built at the first call and shared by the file and server runs, so the stores are filled
    // once.
    static Stores stores;
    return stores;
}

void BM_UsuariosThenCalendario(benchmark::State& state) {
    Stores& stores = TheStores();
    const bool server = state.range(0) == 1;
    const DatabaseLocation& location = server ? stores.serverLocation : stores.fileLocation;
    // Handles are opened inside the timed call, so connecting and checking the tables are part of
    // the figure.
    for (auto _ : state) benchmark::DoNotOptimize(OpenUsuariosThenCalendario(location));
    state.SetLabel(server ? "server" : "file");
    // Taken from the single untimed count, not measured in this loop.
    if (server) state.counters["statements_per_pair"] = static_cast<double>(stores.serverStatements);
}
BENCHMARK(BM_UsuariosThenCalendario)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
