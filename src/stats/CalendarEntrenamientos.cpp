#include "stats/CalendarEntrenamientos.h"

#include <algorithm>
#include <vector>

#include "platform/locale/Clock.h"
#include "platform/locale/TimeZone.h"
#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/settings/SettingsStore.h"
#include "records/DateTimeExtend.h"
#include "records/Entrenamiento.h"
#include "stats/DiasText.h"

namespace Quenda {

using namespace Platform;
using Models::Entrenamiento;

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

    SettingsStore& settings = SettingsStore::Current();
    if (!settings.HasKey("Usuario")) return;
    const std::int64_t usuario = settings.GetInt64("Usuario");
    const bool isTest = settings.GetString("tipo_entrenamiento") == "test";

    CheckFooterAction();

    if (!calendar) {
        Log::Error("Calendario: falta el calendario");
        return;
    }
    const DateTime today = TimeZone::ToLocal(Clock::NowUtcSeconds());
    auto source = [handle = ObjectHandle<CalendarEntrenamientos>(this), usuario, isTest] {
        std::vector<DateTime> dates;
        CalendarEntrenamientos* self = handle.get();
        Platform::Database* db = self != nullptr ? self->Database() : nullptr;
        if (db == nullptr) return dates;
        std::vector<Entrenamiento> rows = db->readAll<Entrenamiento>();
        std::erase_if(rows, [&](const Entrenamiento& e) { return e.UsuarioID != usuario || e.IsTest != isTest; });
        std::stable_sort(rows.begin(), rows.end(),
                         [](const Entrenamiento& a, const Entrenamiento& b) { return a.Fecha < b.Fecha; });
        dates.reserve(rows.size());
        for (const Entrenamiento& e : rows) dates.push_back(DateTimeExtend::UnixTimestampToDateTime(e.Fecha));
        return dates;
    };
    calendar->InitCalendar(today.month, today.year, source);
}

void CalendarEntrenamientos::CheckFooterAction() {
    if (!openAction || !calendar) return;
    openAction->Check(static_cast<int>(calendar->diasSeleccionados().size()));
}

void CalendarEntrenamientos::Open(const std::string& screenName) {
    const std::vector<DateTime> none;
    SettingsStore::Current().SetString("Dias", DiasText::Join(calendar ? calendar->diasSeleccionados() : none));
    Runtime::Instance().LoadScreen(screenName);
}

}  // namespace Quenda
