// SPDX-License-Identifier: GPL-3.0-or-later
#include "BenchDatabase.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <unistd.h>

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "records/GlobalConfiguration.h"
#include "records/Lista.h"
#include "records/Usuario.h"

namespace Quenda::Bench {

namespace {

// Create inserts this many athletes and MakeJumps draws UsuarioID from 1 up to it, so both must
// use the same number for each jump to have its athlete.
constexpr int Athletes = 60;
// Five years of 365 days, leap days left out: counted from Start, the last possible moment is
// 2024-12-30 00:00 UTC.
constexpr std::int64_t FiveYears = 5LL * 365 * 86400;
constexpr std::int64_t Start = 1577836800;  // 2020-01-01

// Athlete number u of group listaId, with the same made-up details in every database.
void InsertAthlete(Platform::Database& db, int u, std::int64_t listaId) {
    // Everything follows from u and no random number is drawn: athlete 31 is "M", 161 tall and
    // weighs 61.5.
    Models::Usuario usuario;
    usuario.ListaID = listaId;
    usuario.Nombre = "Nombre" + std::to_string(u);
    usuario.Apellido = "Apellido" + std::to_string(u);
    usuario.Sexo = std::string(u % 2 ? "M" : "F");
    usuario.Altura = 160 + u % 30;
    usuario.Peso = 55.5f + static_cast<float>(u % 25);
    db.insert(usuario);
}

}  // namespace

// Each pass of the outer loop draws one run (battery or series, athlete, moment, kind) and the
// inner loop writes its jumps. All draws come from one generator, so adding, removing or
// reordering a draw changes all the data after it for the same seed. Zero jumps give an empty
// vector, which is how Create can make a database without jumps.
std::vector<Models::Entrenamiento> BenchDatabase::MakeJumps(std::int64_t jumps, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> athlete(1, Athletes);
    std::uniform_int_distribution<int> runLength(3, 10);
    std::uniform_int_distribution<std::int64_t> when(0, FiveYears);
    std::uniform_real_distribution<float> flight(0.30f, 0.70f);
    std::uniform_real_distribution<float> contact(0.15f, 0.35f);
    const auto& saltos = Configuration::GlobalConfiguration::Saltos();

    std::vector<Models::Entrenamiento> result;
    result.reserve(static_cast<std::size_t>(jumps));
    while (static_cast<std::int64_t>(result.size()) < jumps) {
        const bool battery = random() % 4 == 0;
        // A battery has nine jumps and skips the runLength draw. The kind below is drawn in both
        // cases, though a battery does not use it.
        const int length = battery ? 9 : runLength(random);
        const int usuario = athlete(random);
        const std::int64_t fecha = Start + when(random);
        const auto& kind = saltos[random() % saltos.size()];
        // The second condition cuts the last run short so that the total is exact: for 10 jumps, a
        // battery of 9 leaves room for a single jump of the next run.
        for (int i = 0; i < length && static_cast<std::int64_t>(result.size()) < jumps; ++i) {
            Models::Entrenamiento jump;
            jump.UsuarioID = usuario;
            jump.Fecha = fecha;
            jump.IsTest = battery;
            // Battery jumps are numbered 0 to 8; every jump of a series carries 1.
            jump.Secuencia = battery ? i : 1;
            // A battery goes through three kinds, three jumps each: i 0 to 2 take saltos[1], 3 to
            // 5 saltos[3] and 6 to 8 saltos[0]. The table therefore needs at least four entries.
            jump.TipoSalto = battery ? saltos[i / 3 == 0 ? 1 : (i / 3 == 1 ? 3 : 0)].name : kind.name;
            // A kind without a configured value counts as 1. Only value 2 gets a contact time and,
            // below, a comment; the others pass a contact of 0.
            const int value = Configuration::GlobalConfiguration::GetValue(jump.TipoSalto).value_or(1);
            jump.SetMedicion(value, value == 2 ? contact(random) : 0.0f, flight(random));
            jump.Despegue = std::string("Ambos pies");
            if (value == 2) jump.Comentario = std::string("40 cm");
            result.push_back(std::move(jump));
        }
    }
    return result;
}

void BenchDatabase::Create(const std::filesystem::path& file, std::int64_t jumps, std::uint32_t seed) {
    // Starting without the old file keeps earlier rows out; a file that does not exist is no error
    // here.
    std::filesystem::remove(file);
    Platform::Database db(file);
    db.ensureTable<Models::Lista>();
    db.ensureTable<Models::Usuario>();
    db.ensureTable<Models::Entrenamiento>();
    {
        // One transaction for the lists and athletes spares a commit per row. The block ends it
        // before insertAll starts on the jumps.
        Platform::Transaction transaction(db);
        for (int l = 1; l <= 4; ++l) {
            Models::Lista lista;
            lista.Nombre = "Grupo " + std::to_string(l);
            db.insert(lista);
        }
        for (int u = 1; u <= Athletes; ++u) {
            // The remainder spreads the athletes evenly, 15 to a group: athlete 1 goes to group 2,
            // athlete 4 to group 1.
            InsertAthlete(db, u, 1 + u % 4);
        }
        transaction.Commit();
    }
    db.insertAll(MakeJumps(jumps, seed));
}

// Works in three steps: plan the runs athlete by athlete, sort them by moment, then draw the
// measured times while writing in that order. Planning holds only small Run records, so the jumps
// themselves are never all in memory at once.
void BenchDatabase::CreateClub(const std::filesystem::path& file, int athletes, int jumpsPerAthlete,
                               std::uint32_t seed, bool batteries) {
    std::filesystem::remove(file);
    Platform::Database db(file);
    db.ensureTable<Models::Lista>();
    db.ensureTable<Models::Usuario>();
    db.ensureTable<Models::Entrenamiento>();
    {
        Platform::Transaction transaction(db);
        for (int l = 1; l <= 10; ++l) db.insert(Models::Lista{0, "Grupo " + std::to_string(l)});
        for (int u = 1; u <= athletes; ++u) {
            // Subtracting 1 first puts athlete 1 in group 1, so a club of a single athlete has its
            // athlete there; athlete 11 is again in group 1.
            InsertAthlete(db, u, 1 + (u - 1) % 10);
        }
        transaction.Commit();
    }
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> runLength(3, 10);
    std::uniform_real_distribution<float> flight(0.30f, 0.70f);
    std::uniform_real_distribution<float> contact(0.15f, 0.35f);
    constexpr std::int64_t TenYearsStart = 1420070400;  // 2015-01-01
    constexpr std::int64_t TenYears = 10LL * 365 * 86400;
    const auto& saltos = Configuration::GlobalConfiguration::Saltos();
    // Every athlete's runs are planned first, then written in time order, all athletes mixed,
    // as a club's file grows: one athlete's jumps lie spread over the whole file.
    struct Run {
        std::int64_t moment;
        int athlete;
        int length;  // negative for a nine-jump battery
        int kind;
    };
    std::vector<Run> runs;
    for (int u = 1; u <= athletes; ++u) {
        int count = 0;
        // The first athlete trains one kind in short series: over ten years, about 2,000 runs
        // for the statistics chart.
        const bool charted = u == 1 && athletes > 1;
        while (count < jumpsPerAthlete) {
            // The generator is not asked when the athlete is charted or batteries are off, so the
            // same seed gives a different plan with and without batteries.
            const bool battery = !charted && batteries && random() % 4 == 0;
            // Lengths of 2 or 3 average 2.5, so 5,000 jumps make about 2,000 runs.
            const int planned = charted ? 2 + static_cast<int>(random() % 2) : runLength(random);
            // The cap gives each athlete exactly jumpsPerAthlete jumps. With 4,995 of 5,000
            // planned, a battery is cut to 5 and, being no longer nine jumps, is stored below as a
            // series of 5.
            const int length = std::min(battery ? 9 : planned, jumpsPerAthlete - count);
            const int kind = charted ? 3 : static_cast<int>(random() % saltos.size());
            runs.push_back({TenYearsStart + static_cast<std::int64_t>(random() % TenYears), u,
                            battery && length == 9 ? -9 : length, kind});
            // Adds the positive length, not the -9 that marks a battery; otherwise the loop would
            // count backwards.
            count += length;
        }
    }
    // Runs of different athletes at the same moment are ordered by athlete number, so their order
    // does not hang on how the sort treats equals.
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) {
        return a.moment != b.moment ? a.moment < b.moment : a.athlete < b.athlete;
    });
    std::vector<Models::Entrenamiento> batch;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const bool battery = runs[r].length < 0;
        const int length = battery ? 9 : runs[r].length;
        for (int i = 0; i < length; ++i) {
            Models::Entrenamiento jump;
            jump.UsuarioID = runs[r].athlete;
            jump.Fecha = runs[r].moment;
            jump.IsTest = battery;
            jump.Secuencia = battery ? i : 1;
            jump.TipoSalto = battery ? saltos[i / 3 == 0 ? 1 : (i / 3 == 1 ? 3 : 0)].name : saltos[runs[r].kind].name;
            const int value = Configuration::GlobalConfiguration::GetValue(jump.TipoSalto).value_or(1);
            // The mat reports whole milliseconds.
            const auto ms = [](float seconds) { return std::round(seconds * 1000.0f) / 1000.0f; };
            // Rounding goes through milliseconds: 0.41237 s becomes 412 and then 0.412 s.
            jump.SetMedicion(value, value == 2 ? ms(contact(random)) : 0.0f, ms(flight(random)));
            jump.Despegue = std::string("Ambos pies");
            if (value == 2) jump.Comentario = std::string("40 cm");
            batch.push_back(std::move(jump));
        }
        // Checked after a whole run, so a batch can pass 100,000 by a few jumps but never splits a
        // run. The second condition writes the remainder after the last run.
        if (batch.size() >= 100000 || r + 1 == runs.size()) {
            db.insertAll(batch);
            batch.clear();
        }
    }
}

std::filesystem::path BenchDatabase::Folder() {
    // The process number keeps benchmarks running at the same time out of each other's files.
    // Later calls in one process return the same folder, since creating an existing one is no
    // error.
    auto folder = std::filesystem::temp_directory_path() / ("quenda-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace Quenda::Bench
