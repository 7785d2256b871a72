// SPDX-License-Identifier: GPL-3.0-or-later
// The saved-runs screen for an athlete with 2,000 runs on the chosen days, in a club database
// of 100,000 jumps more. Loading it reads the jump table, groups the athlete's jumps into runs
// and builds one row per run; the three parts are measured apart in the same process:
//   BM_SavedRunsLoad/R      the whole load (LoadFromDataBase and the frame that starts the rows)
//   BM_SavedRunsReadAll/R   the table read alone (SQLite and the record mapping)
//   BM_SavedRunsRows/R      R rows built from ready items (Listar and the same frame)
// grouping is what the load spends beyond the other two. Rows at 500 and 2,000 show whether
// building a row costs more as the list grows.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BenchDatabase.h"
#include "lists/BasicItemToggle.h"
#include "browser/LIDBEntrenamientos.h"
#include "platform/controls/Label.h"
#include "platform/controls/RectBox.h"
#include "platform/controls/ToggleCustom.h"
#include "platform/controls/ToggleGroupCustom.h"
#include "platform/db/Database.h"
#include "shell/DatabaseComponent.h"
#include "platform/locale/Locale.h"
#include "platform/locale/TimeZone.h"
#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/settings/SettingsStore.h"
#include "records/BasicItem.h"
#include "records/Entrenamiento.h"

namespace {

using namespace Quenda;
using namespace Quenda::Platform;
using Quenda::Bench::BenchDatabase;

// The smoke run in the test suite keeps the club small.
std::int64_t ClubJumps() { return std::getenv("QUENDA_BENCH_SMOKE") != nullptr ? 2000 : 100000; }
constexpr int Days = 20;
constexpr std::int64_t FirstDay = 1609502400;  // 2021-01-01 12:00 UTC

// The club's jumps plus `runs` series of athlete 1, spread evenly over the chosen days.
std::filesystem::path DatabaseWith(int runs) {
    static std::map<int, std::filesystem::path> made;
    auto found = made.find(runs);
    if (found != made.end()) return found->second;
    auto file = BenchDatabase::Folder() / ("runs-" + std::to_string(runs) + ".db");
    BenchDatabase::Create(file, ClubJumps());
    Database db(file);
    std::mt19937 random(11);
    std::uniform_int_distribution<int> length(3, 10);
    std::vector<Models::Entrenamiento> jumps;
    for (int r = 0; r < runs; ++r) {
        const std::int64_t fecha = FirstDay + (r % Days) * 7 * 86400 + (r / Days) * 60;
        const int n = length(random);
        for (int i = 1; i <= n; ++i) {
            Models::Entrenamiento jump;
            jump.UsuarioID = 1;
            jump.Fecha = fecha;
            jump.TipoSalto = "SQUAT JUMP";
            jump.SetMedicion(1, 0.0f, 0.4f + 0.01f * static_cast<float>(i));
            jump.Secuencia = i;
            jump.Despegue = std::string("Ambos pies");
            jumps.push_back(std::move(jump));
        }
    }
    db.insertAll(jumps);
    made.emplace(runs, file);
    return file;
}

std::string ChosenDays() {
    std::string dias;
    for (int d = 0; d < Days; ++d) {
        if (d > 0) dias += "|";
        dias += std::to_string(FirstDay + d * 7 * 86400);
    }
    return dias;
}

// The saved-runs list laid out as its screen does: the list frame (toggle group, content,
// row template) and the database.
class Screen {
public:
    explicit Screen(std::filesystem::path file) : file_(std::move(file)) {
        Log::SetStderr(false);
        Runtime::ResetForTests();
        SettingsStore::SetCurrent(std::make_unique<SettingsStore>());
        SettingsStore::Current().SetInt("Usuario", 1);
        SettingsStore::Current().SetString("tipo_entrenamiento", "serie");
        SettingsStore::Current().SetString("Dias", ChosenDays());
        TimeZone::SetCurrent("UTC");
        Locale::SetCurrent("es_ES");
        Runtime::Instance().RegisterScreen("Prueba", [this](ScreenObject& root) {
            auto& database = root.AddComponent<DatabaseComponent>();
            database.Open(file_);
            auto& group = root.AddChild("toggleGroup").AddComponent<ToggleGroupCustom>();
            content = &root.AddChild("scrollContent");
            auto& box = content->AddComponent<RectBox>();
            ScreenObject& row = content->AddChild("itemToClone", [](ScreenObject& r) {
                auto& item = r.AddComponent<BasicItemToggle>();
                r.AddComponent<ToggleCustom>();
                item.label = r.AddChild("label").AddComponent<Label>();
            });
            // Not started by itself: each measurement asks for the load.
            ScreenObject& holder = root.AddChild("lista");
            holder.SetActive(false);
            list = &holder.AddComponent<LIDBEntrenamientos>();
            list->dbManager = database;
            list->scrollContent = box;
            list->toggleGroup = group;
            list->itemToClone = *row.GetComponent<BasicItemToggle>();
        });
        Runtime::Instance().LoadScreen("Prueba");
        Frames(2);
    }
    ~Screen() { Runtime::ResetForTests(); }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Runtime::Instance().Frame(1.0f / 60.0f);
    }
    int rows() const { return content->childCount() - 1; }
    void Clear() {
        list->Clear();
        Frames(1);
    }

    ScreenObject* content = nullptr;
    LIDBEntrenamientos* list = nullptr;

private:
    std::filesystem::path file_;
};

void BM_SavedRunsLoad(benchmark::State& state) {
    Screen screen(DatabaseWith(static_cast<int>(state.range(0))));
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        screen.Clear();
        state.ResumeTiming();
        screen.list->LoadFromDataBase();
        Screen::Frames(1);
        rows = screen.rows();
    }
    state.counters["rows"] = rows;
}

void BM_SavedRunsReadAll(benchmark::State& state) {
    Database db(DatabaseWith(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        auto jumps = db.readAll<Models::Entrenamiento>();
        benchmark::DoNotOptimize(jumps.data());
    }
}

void BM_SavedRunsRows(benchmark::State& state) {
    Screen screen(DatabaseWith(2000));
    std::vector<BasicItem> items;
    for (int i = 0; i < state.range(0); ++i) items.emplace_back(i + 1, "01/01/2021 12:" + std::to_string(i) + " (5)");
    for (auto _ : state) {
        state.PauseTiming();
        screen.Clear();
        state.ResumeTiming();
        screen.list->Listar(items);
        Screen::Frames(1);
    }
    state.counters["rows"] = screen.rows();
    state.counters["us_per_row"] = benchmark::Counter(static_cast<double>(state.range(0)) * 1e-6,
                                                      benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_SavedRunsLoad)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SavedRunsReadAll)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SavedRunsRows)->Arg(50)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
