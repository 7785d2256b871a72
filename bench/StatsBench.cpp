// SPDX-License-Identifier: GPL-3.0-or-later
// The training calendar and the statistics screen over a club's jumps, as their components
// run them: one month shown (its query and the 42 cells) and one statistics computation.
// bench_screens measures their queries alone against the bare loop; readAll stays here as the
// whole-table cost the screens no longer pay.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchDatabase.h"
#include "platform/controls/Label.h"
#include "platform/controls/ToggleCustom.h"
#include "platform/controls/ToggleGroupCustom.h"
#include "platform/db/Database.h"
#include "shell/DatabaseComponent.h"
#include "platform/locale/Clock.h"
#include "platform/locale/Locale.h"
#include "platform/locale/TimeZone.h"
#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/settings/SettingsStore.h"
#include "records/Entrenamiento.h"
#include "stats/Calendar.h"
#include "stats/CalendarEntrenamientos.h"
#include "stats/CalendarEstadisticas.h"
#include "stats/DayOfCalendar.h"

namespace {

using namespace Quenda;
using namespace Quenda::Platform;
using Quenda::Bench::BenchDatabase;

std::filesystem::path DatabaseWith(std::int64_t jumps) {
    static std::map<std::int64_t, std::filesystem::path> made;
    auto found = made.find(jumps);
    if (found != made.end()) return found->second;
    auto file = BenchDatabase::Folder() / ("stats-" + std::to_string(jumps) + ".db");
    BenchDatabase::Create(file, jumps);
    made.emplace(jumps, file);
    return file;
}

// A fresh runtime, settings naming athlete 1, Madrid time, Spanish formats and the clock at the
// end of the generated five years, with one screen laid out by `layout`.
class Screen {
public:
    explicit Screen(std::filesystem::path file, const std::function<void(ScreenObject&, Screen&)>& layout)
        : file_(std::move(file)) {
        Log::SetStderr(false);
        Runtime::ResetForTests();
        SettingsStore::SetCurrent(std::make_unique<SettingsStore>());
        SettingsStore::Current().SetInt("Usuario", 1);
        SettingsStore::Current().SetString("tipo_entrenamiento", "serie");
        TimeZone::SetCurrent("Europe/Madrid");
        Locale::SetCurrent("es_ES");
        Clock::SetFixed(TimeZone::ToUtc({2024, 12, 20, 12, 0, 0}) * 1000);
        Runtime::Instance().RegisterScreen("Prueba", [this, layout](ScreenObject& root) {
            root.AddComponent<DatabaseComponent>().Open(file_);
            layout(root, *this);
        });
        Runtime::Instance().LoadScreen("Prueba");
        Frames(3);
    }
    ~Screen() {
        Runtime::ResetForTests();
        Clock::UseSystem();
    }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Runtime::Instance().Frame(1.0f / 60.0f);
    }

    // The calendar as the screens lay it out: title, body, and the three day templates under a
    // hidden holder.
    static Extra::Calendar& AddCalendar(ScreenObject& root, bool multipleSelection) {
        ScreenObject& object = root.AddChild("calendar");
        auto& calendar = object.AddComponent<Extra::Calendar>();
        auto& group = object.AddComponent<ToggleGroupCustom>();
        group.allowMultipleSelection = multipleSelection;
        calendar.toggleGroup = group;
        calendar.textFecha = object.AddChild("textFecha").AddComponent<Label>();
        calendar.bodyOfCalendar = object.AddChild("bodyOfCalendar");
        ScreenObject& templates = object.AddChild("Plantillas");
        templates.SetActive(false);
        calendar.dayNormal = AddTemplate(templates, "dayNormal");
        calendar.dayEntrenamiento = AddTemplate(templates, "dayEntrenamiento");
        calendar.dayNoDisponible = AddTemplate(templates, "dayNoDisponible");
        return calendar;
    }

    Extra::Calendar* calendar = nullptr;
    CalendarEstadisticas* estadisticas = nullptr;

private:
    static Extra::DayOfCalendar& AddTemplate(ScreenObject& parent, const char* name) {
        ScreenObject& object = parent.AddChild(name, [](ScreenObject& self) {
            self.AddComponent<ToggleCustom>();
            auto& day = self.AddComponent<Extra::DayOfCalendar>();
            day.label = self.AddChild("label").AddComponent<Label>();
        });
        return *object.GetComponent<Extra::DayOfCalendar>();
    }

    std::filesystem::path file_;
};

void BM_StatsReadAll(benchmark::State& state) {
    Database db(DatabaseWith(state.range(0)));
    for (auto _ : state) {
        auto rows = db.readAll<Models::Entrenamiento>();
        benchmark::DoNotOptimize(rows.data());
    }
}

// One month shown on the training calendar: the table read, the athlete's days found and the
// 42 cells laid out, then the frame that removes the previous month's cells.
void BM_CalendarMonth(benchmark::State& state) {
    Screen screen(DatabaseWith(state.range(0)), [](ScreenObject& root, Screen& self) {
        self.calendar = &Screen::AddCalendar(root, true);
        root.AddComponent<CalendarEntrenamientos>().calendar = *self.calendar;
    });
    int month = 0;
    for (auto _ : state) {
        screen.calendar->SetMonth(1 + month % 12, 2020 + month / 12 % 5);
        Screen::Frames(1);
        ++month;
    }
}

Extra::DayOfCalendar* Shown(Extra::Calendar& calendar, bool first) {
    const auto cells = calendar.bodyOfCalendar->GetComponentsInChildren<Extra::DayOfCalendar>();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        Extra::DayOfCalendar* cell = first ? cells[i] : cells[cells.size() - 1 - i];
        if (!cell->gameObject().isDestroyQueued()) return cell;
    }
    return nullptr;
}

// One statistics computation for athlete 1 and one jump kind over the whole five years.
void BM_Statistics(benchmark::State& state) {
    Screen screen(DatabaseWith(state.range(0)), [](ScreenObject& root, Screen& self) {
        self.calendar = &Screen::AddCalendar(root, false);
        self.estadisticas = &root.AddComponent<CalendarEstadisticas>();
        self.estadisticas->calendar = *self.calendar;
    });
    CalendarEstadisticas& estadisticas = *screen.estadisticas;
    screen.calendar->SetMonth(1, 2020);
    Screen::Frames(1);
    estadisticas.SetFecha(true);
    if (Extra::DayOfCalendar* day = Shown(*screen.calendar, true)) estadisticas.SelectFecha(*day, true);
    screen.calendar->SetMonth(12, 2024);
    Screen::Frames(1);
    estadisticas.SetFecha(false);
    if (Extra::DayOfCalendar* day = Shown(*screen.calendar, false)) estadisticas.SelectFecha(*day, true);
    estadisticas.PickSalto(0);
    for (auto _ : state) {
        estadisticas.GetEstadisticas();
        benchmark::DoNotOptimize(estadisticas.entrenamientoPromedio.Altura);
    }
    state.counters["jumps_averaged"] = static_cast<double>(estadisticas.entrenamientos.size());
}

}  // namespace

BENCHMARK(BM_StatsReadAll)->Arg(2000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalendarMonth)->Arg(2000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Statistics)->Arg(2000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
