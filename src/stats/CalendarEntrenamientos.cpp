// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/CalendarEntrenamientos.h"

#include <vector>

#include "platform/locale/Clock.h"
#include "platform/locale/TimeZone.h"
#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/settings/SettingsStore.h"
#include "records/Consultas.h"
#include "records/Entrenamiento.h"
#include "stats/DiasText.h"

namespace Quenda {

using namespace Platform;
using Models::Entrenamiento;

// Links the month calendar to the stored jumps of the athlete saved under "Usuario". Start ensures
// the jump table and hands the calendar a source of dates to mark; Open later writes the selected
// days as text for the next screen. Database() looks the component up whenever the handle is unset
// and may return null, so each use has to check the result.
Database* CalendarEntrenamientos::Database() {
    if (!dbManager) dbManager = ObjectHandle<DatabaseComponent>(Runtime::Instance().root().GetComponentInChildren<DatabaseComponent>(true));
    if (!dbManager) {
        Log::Error("Calendario: la pantalla no tiene base de datos");
        return nullptr;
    }
    return &dbManager->database();
}

void CalendarEntrenamientos::Start() {
    Platform::Database* db = Database();
    if (db == nullptr) return;
    db->ensureTable<Entrenamiento>();
    if (!calendar) {
        Log::Error("Calendario: falta el calendario");
        return;
    }

    SettingsStore& settings = SettingsStore::Current();
    if (!settings.HasKey("Usuario")) {
        // The selection is forgotten here, so the footer check that follows counts 0 days.
        calendar->ShowWithoutSubject(SinDeportista);
        CheckFooterAction();
        return;
    }
    const std::int64_t usuario = settings.GetInt64("Usuario");
    const bool isTest = settings.GetString("tipo_entrenamiento") == "test";

    const DateTime today = TimeZone::ToLocal(Clock::NowUtcSeconds());
    // The calendar keeps this source after Start has returned, so it holds a handle instead of
    // `this`. The athlete and the kind of training are copied: later changes to the settings do
    // not reach it. A component or database that is gone gives no dates.
    auto source = [handle = ObjectHandle<CalendarEntrenamientos>(this), usuario, isTest](const DateTime& first,
                                                                                         const DateTime& end) {
        CalendarEntrenamientos* self = handle.get();
        Platform::Database* db = self != nullptr ? self->Database() : nullptr;
        if (db == nullptr) return std::vector<DateTime>();
        return Models::Consultas::FechasConSaltos(*db, usuario, isTest, first, end);
    };
    calendar->InitCalendar(today.month, today.year, source);
    CheckFooterAction();
}

void CalendarEntrenamientos::CheckFooterAction() {
    if (!openAction) return;
    openAction->Check(calendar ? static_cast<int>(calendar->diasSeleccionados().size()) : 0);
}

void CalendarEntrenamientos::Open(const std::string& screenName) {
    const std::vector<DateTime> none;
    // `none` gives both branches the same const type, so the calendar's list is passed without a
    // copy.
    SettingsStore::Current().SetString("Dias", DiasText::Join(calendar ? calendar->diasSeleccionados() : none));
    Runtime::Instance().LoadScreen(screenName);
}

}  // namespace Quenda
