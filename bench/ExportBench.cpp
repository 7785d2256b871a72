// SPDX-License-Identifier: GPL-3.0-or-later
// The jump-history export end to end, as the saved-runs screen runs it: from the open
// database (the chosen runs' first jumps) to the closed file — the runs read, every figure
// formatted, the workbook built and written through AtomicFile.
//
//   bench_export --make-database FILE [--jumps N]
//                                 one athlete of group 1 with N jumps (20,000) of series runs
//   bench_export --emit DATABASE FILE [--repeat K]
//                                 one untimed export, then K timed exports to FILE; prints
//                                 "seconds S bytes B runs R jumps J fnv1a H" (S the median, H
//                                 the file's 64-bit FNV-1a hash, to compare builds by), for
//                                 bench/xlwt_compare.py; under /usr/bin/time it gives the
//                                 path's peak memory
//   bench_export --floor DATABASE FILE BYTES [--repeat K]
//                                 the export's floor, timed as --emit times the export: the
//                                 bare read of the rows it reads (each column once, nothing
//                                 kept) and BYTES bytes written to FILE through AtomicFile;
//                                 prints "seconds S bytes B rows N"
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "BenchDatabase.h"
#include "export/FAExportExcelEntrenamiento.h"
#include "platform/db/Database.h"
#include "platform/locale/Locale.h"
#include "platform/locale/TimeZone.h"
#include "platform/log/Log.h"
#include "platform/share/AtomicFile.h"
#include "platform/xls/Workbook.h"
#include "records/Consultas.h"
#include "records/Entrenamiento.h"

namespace {

using namespace Quenda;

constexpr std::int64_t Athlete = 1;

// The first jump of each of the athlete's series runs: what the saved-runs list holds.
std::vector<std::int64_t> RunHeads(Platform::Database& db) {
    std::vector<std::int64_t> ids;
    db.select("select min(\"ID\") from \"Entrenamiento\" where \"UsuarioID\" = ? group by \"Fecha\" order by \"Fecha\"",
              {std::int64_t{Athlete}}, [&ids](Platform::RowReader& reader) { reader.ReadKey(ids.emplace_back()); });
    return ids;
}

std::size_t Export(Platform::Database& db, const std::vector<std::int64_t>& heads, const std::filesystem::path& file) {
    Platform::Workbook workbook;
    FAExportExcelEntrenamiento::FillSheet(workbook, db, heads, Athlete);
    if (!Platform::AtomicFile::Write(file, [&workbook](std::ostream& out) { workbook.Write(out); })) return 0;
    return std::filesystem::file_size(file);
}

// The file's 64-bit FNV-1a hash, printed in hexadecimal.
std::string Fnv1a(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (char c; in.get(c);) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

double Median(std::vector<double> seconds) {
    std::sort(seconds.begin(), seconds.end());
    return seconds[seconds.size() / 2];
}

// The rows the export reads, stepped bare with the typed call each stored column needs.
std::int64_t BareRead(sqlite3_stmt* statement) {
    std::int64_t rows = 0;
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
        ++rows;
    }
    sqlite3_reset(statement);
    return rows;
}

int Floor(const std::filesystem::path& database, const std::filesystem::path& file, std::size_t bytes, int repeat) {
    sqlite3* connection = nullptr;
    if (sqlite3_open_v2(database.c_str(), &connection, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return 1;
    const std::string sql =
        Platform::RecordMapping<Models::Entrenamiento>::Description().SelectStatement(Models::Consultas::WhereSaltosEnRango);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql.c_str(), sqlite3_errmsg(connection));
        sqlite3_close(connection);
        return 1;
    }
    sqlite3_bind_int64(statement, 1, Athlete);
    sqlite3_bind_int64(statement, 2, 0);
    sqlite3_bind_int64(statement, 3, std::numeric_limits<std::int64_t>::max());
    const std::string contents(bytes, '\x5A');
    std::int64_t rows = BareRead(statement);
    bool written = Platform::AtomicFile::Write(file, contents);
    std::vector<double> seconds;
    for (int i = 0; i < std::max(repeat, 1); ++i) {
        const auto start = std::chrono::steady_clock::now();
        rows = BareRead(statement);
        written = Platform::AtomicFile::Write(file, contents) && written;
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    sqlite3_finalize(statement);
    sqlite3_close(connection);
    std::printf("seconds %.6f bytes %zu rows %lld\n", Median(seconds), bytes, static_cast<long long>(rows));
    // A floor that read nothing is no floor.
    return written && rows > 0 ? 0 : 1;
}

int Emit(const std::filesystem::path& database, const std::filesystem::path& file, int repeat) {
    Platform::Database db(database);
    const std::vector<std::int64_t> heads = RunHeads(db);
    // One export first, untimed: the saved-runs screen has formatted its dates and prepared
    // its statements before the export button is pressed.
    std::size_t size = Export(db, heads, file);
    std::vector<double> seconds;
    for (int i = 0; i < std::max(repeat, 1); ++i) {
        const auto start = std::chrono::steady_clock::now();
        size = Export(db, heads, file);
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::int64_t jumps = 0;
    db.select("select count(*) from \"Entrenamiento\" where \"UsuarioID\" = ?", {std::int64_t{Athlete}},
              [&jumps](Platform::RowReader& reader) { reader.Read(jumps); });
    std::printf("seconds %.6f bytes %zu runs %zu jumps %lld fnv1a %s\n", Median(seconds), size, heads.size(),
                static_cast<long long>(jumps), Fnv1a(file).c_str());
    return size > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    Platform::Log::SetStderr(false);
    Platform::Locale::SetCurrent("es_ES");
    Platform::TimeZone::SetCurrent("Europe/Madrid");
    if (args.size() >= 2 && args[0] == "--make-database") {
        const int jumps = args.size() >= 4 && args[2] == "--jumps" ? std::stoi(args[3]) : 20000;
        Bench::BenchDatabase::CreateClub(args[1], 1, jumps, 5, false);
        return 0;
    }
    if (args.size() >= 3 && args[0] == "--emit") {
        const int repeat = args.size() >= 5 && args[3] == "--repeat" ? std::stoi(args[4]) : 5;
        return Emit(args[1], args[2], repeat);
    }
    if (args.size() >= 4 && args[0] == "--floor") {
        const int repeat = args.size() >= 6 && args[4] == "--repeat" ? std::stoi(args[5]) : 5;
        return Floor(args[1], args[2], std::stoul(args[3]), repeat);
    }
    std::fprintf(stderr, "uso: bench_export --make-database ARCHIVO [--jumps N] | --emit BASE ARCHIVO [--repeat K] | "
                         "--floor BASE ARCHIVO BYTES [--repeat K]\n");
    return 2;
}
