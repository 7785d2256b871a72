// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/controls/Label.h"
#include "platform/controls/ToggleCustom.h"
#include "platform/controls/ToggleGroupCustom.h"
#include "platform/db/Database.h"
#include "shell/DatabaseComponent.h"
#include "support/SqliteCli.h"
#include "platform/locale/Clock.h"
#include "platform/locale/Locale.h"
#include "platform/locale/TimeZone.h"
#include "platform/runtime/Runtime.h"
#include "platform/settings/SettingsStore.h"
#include "records/Entrenamiento.h"
#include "records/Usuario.h"
#include "stats/Calendar.h"
#include "stats/DayOfCalendar.h"
#include "stats/DayType.h"
#include "support/ProcessStateTest.h"

namespace Quenda::Testing {

// Tells which template a calendar cell was cloned from.
class CellKind : public Platform::Component {
public:
    // AddTemplate overwrites this default on each template, and KindOf reads the value back from a
    // cell.
    Extra::DayType type = Extra::DayType::Normal;
};

// A fresh runtime, an empty in-memory settings store, a real database file, Madrid time and
// Spanish formats, and the clock held at 10 March 2025, 12:00 local time.
class StatsTest : public ProcessStateTest {
protected:
    StatsTest() : ProcessStateTest({.locale = "es_ES", .zone = "Europe/Madrid"}) {}

    void SetUp() override {
        // Has to run first: the base SetUp returns the clock to system time, which would undo the
        // fixed clock, and it sets the zone that UtcOf converts with.
        ProcessStateTest::SetUp();
        // Madrid is one hour ahead of UTC on this date, so the clock is held at 11:00 UTC. The
        // factor 1000 turns UtcOf's result into the finer unit SetFixed takes.
        Platform::Clock::SetFixed(UtcOf({2025, 3, 10, 12, 0, 0}) * 1000);
        db = std::make_unique<Platform::Database>(file);
        db->ensureTable<Models::Usuario>();
        db->ensureTable<Models::Entrenamiento>();
    }

    // Converts with the zone current at the time of the call, so it gives Madrid results only once
    // the base SetUp has run.
    static std::int64_t UtcOf(const Platform::DateTime& local) { return Platform::TimeZone::ToUtc(local); }

    Platform::Runtime& runtime() { return Platform::Runtime::Instance(); }
    Platform::SettingsStore& settings() { return Platform::SettingsStore::Current(); }
    // Passes the same `dt` to each frame: Frames(4) hands the runtime 4 × 0.25 = 1.0 in total.
    void Frames(int count, float dt = 0.25f) {
        for (int i = 0; i < count; ++i) runtime().Frame(dt);
    }

    // Registers and loads a one-screen application laid out by `builder`.
    void Load(Platform::Runtime::ScreenBuilder builder) {
        runtime().RegisterScreen("Prueba", std::move(builder));
        // This second screen has an empty builder. It makes the name known to the runtime, while
        // only "Prueba" is loaded.
        runtime().RegisterScreen("Entrenamientos", [](Platform::ScreenObject&) {});
        runtime().LoadScreen("Prueba");
    }

    // Opens the same file as the fixture's own `db`, so the component and the rows from Jump and
    // Athlete meet in one database.
    void AddDatabase(Platform::ScreenObject& root) { root.AddComponent<DatabaseComponent>().Open(file); }

    // `local` is Madrid wall time and is stored as UTC. A failed insert ends only this helper,
    // because ASSERT_TRUE returns from the function it stands in; the test body goes on.
    void Jump(int usuario, const Platform::DateTime& local, const std::string& tipo, float altura,
              bool isTest = false, float tiempoVuelo = 0.5f, float tiempoContacto = 0.0f) {
        Models::Entrenamiento e;
        e.UsuarioID = usuario;
        e.Fecha = UtcOf(local);
        e.TipoSalto = tipo;
        e.Altura = altura;
        e.TiempoVuelo = tiempoVuelo;
        e.TiempoContacto = tiempoContacto;
        e.TiempoTotal = tiempoContacto + tiempoVuelo;
        // Flight time over contact time: 0.5 / 0.25 gives 2. The default contact time of 0 gives 0
        // instead of a division by zero.
        e.Q = tiempoContacto > 0.0f ? tiempoVuelo / tiempoContacto : 0.0f;
        e.Velocidad = 2.0f;
        e.IsTest = isTest;
        ASSERT_TRUE(db->insert(e));
    }

    void Athlete(const std::string& nombre, const std::string& apellido) {
        Models::Usuario u;
        u.ListaID = 1;
        u.Nombre = nombre;
        u.Apellido = apellido;
        ASSERT_TRUE(db->insert(u));
    }

    // A calendar with its title, its body and the three templates kept under a hidden holder.
    Extra::Calendar& AddCalendar(Platform::ScreenObject& root, bool multipleSelection) {
        using namespace Platform;
        ScreenObject& object = root.AddChild("calendar");
        auto& calendar = object.AddComponent<Extra::Calendar>();
        auto& group = object.AddComponent<ToggleGroupCustom>();
        group.allowMultipleSelection = multipleSelection;
        calendar.toggleGroup = group;
        calendar.textFecha = object.AddChild("textFecha").AddComponent<Label>();
        calendar.bodyOfCalendar = object.AddChild("bodyOfCalendar");
        ScreenObject& templates = object.AddChild("Plantillas");
        // The holder is switched off before its children are added, so no template is built under
        // an active parent.
        templates.SetActive(false);
        calendar.dayNormal = AddTemplate(templates, "dayNormal", Extra::DayType::Normal);
        // The field name and the tag differ here: a cell cloned from this template answers
        // Disponible to KindOf.
        calendar.dayEntrenamiento = AddTemplate(templates, "dayEntrenamiento", Extra::DayType::Disponible);
        calendar.dayNoDisponible = AddTemplate(templates, "dayNoDisponible", Extra::DayType::NoDisponible);
        return calendar;
    }

    // The shown cells in grid order (cells waiting to be destroyed left out).
    static std::vector<Extra::DayOfCalendar*> Cells(const Extra::Calendar& calendar) {
        std::vector<Extra::DayOfCalendar*> cells;
        for (auto* cell : calendar.bodyOfCalendar->GetComponentsInChildren<Extra::DayOfCalendar>()) {
            // Destruction is queued, so replaced cells can still sit in the body beside the new
            // ones. Counting them would give too many cells, and Cell could return an outgoing one
            // of the same name.
            if (!cell->gameObject().isDestroyQueued()) cells.push_back(cell);
        }
        return cells;
    }

    // Finds a cell by its object name, built without zero padding: 5 March 2025 is "Dia 5/3/2025".
    // Returns null when no shown cell has that name.
    static Extra::DayOfCalendar* Cell(const Extra::Calendar& calendar, int day, int month, int year) {
        const std::string name = "Dia " + std::to_string(day) + "/" + std::to_string(month) + "/" + std::to_string(year);
        for (auto* cell : Cells(calendar)) {
            if (cell->gameObject().name() == name) return cell;
        }
        return nullptr;
    }

    // The cell must carry a CellKind, as those cloned from AddTemplate's objects do; the lookup
    // result is dereferenced directly.
    static Extra::DayType KindOf(Extra::DayOfCalendar& cell) { return cell.GetComponent<CellKind>()->type; }

    TempFolder folder;
    // Built from `folder`, so it must stay declared after it: members are initialised in
    // declaration order.
    std::filesystem::path file = folder / "quenda.db";
    // Declared last and therefore destroyed first, so the database goes before the folder that
    // holds its file.
    std::unique_ptr<Platform::Database> db;

private:
    static Extra::DayOfCalendar& AddTemplate(Platform::ScreenObject& parent, const char* name, Extra::DayType type) {
        using namespace Platform;
        // The components are added inside the builder callback, so the reference to the day
        // component is out of reach afterwards and is fetched again from the object for the return
        // value.
        ScreenObject& object = parent.AddChild(name, [type](ScreenObject& self) {
            self.AddComponent<ToggleCustom>();
            self.AddComponent<CellKind>().type = type;
            auto& day = self.AddComponent<Extra::DayOfCalendar>();
            day.label = self.AddChild("label").AddComponent<Label>();
        });
        return *object.GetComponent<Extra::DayOfCalendar>();
    }
};

}  // namespace Quenda::Testing
