// The jump-history export end to end, as the saved-runs screen runs it: from the open
// database (the chosen runs' first jumps) to the closed file — the runs read, every figure
// formatted, the workbook built and written through AtomicFile.
//
//   bench_export --make-database FILE [--jumps N]
//                                 one athlete of group 1 with N jumps (20,000) of series runs
//   bench_export --emit DATABASE FILE [--repeat K]
//                                 one untimed export, then K timed exports to FILE; prints
//                                 "seconds S bytes B runs R jumps J" (S the median), for
//                                 bench/xlwt_compare.py; under /usr/bin/time it gives the
//                                 path's peak memory
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "BenchDatabase.h"
#include "export/FAExportExcelEntrenamiento.h"
#include "platform/db/Database.h"
#include "platform/locale/Locale.h"
#include "platform/locale/TimeZone.h"
#include "platform/log/Log.h"
#include "platform/share/AtomicFile.h"
#include "platform/xls/Workbook.h"
#include "records/Consultas.h"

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
    std::ostringstream bytes;
    Platform::Workbook workbook;
    FAExportExcelEntrenamiento::FillSheet(workbook, db, heads, Athlete);
    workbook.Write(bytes);
    if (!Platform::AtomicFile::Write(file, bytes.view())) return 0;
    return bytes.view().size();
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
    std::sort(seconds.begin(), seconds.end());
    std::int64_t jumps = 0;
    db.select("select count(*) from \"Entrenamiento\" where \"UsuarioID\" = ?", {std::int64_t{Athlete}},
              [&jumps](Platform::RowReader& reader) { reader.Read(jumps); });
    std::printf("seconds %.6f bytes %zu runs %zu jumps %lld\n", seconds[seconds.size() / 2], size, heads.size(),
                static_cast<long long>(jumps));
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
    std::fprintf(stderr, "uso: bench_export --make-database ARCHIVO [--jumps N] | --emit BASE ARCHIVO [--repeat K]\n");
    return 2;
}
