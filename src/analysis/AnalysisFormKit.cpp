// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/AnalysisFormKit.h"

#include <algorithm>
#include <utility>

#include "figures/AnalysisQueries.h"
#include "platform/locale/Clock.h"
#include "platform/locale/Locale.h"
#include "platform/locale/TimeZone.h"
#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"
#include "records/GlobalConfiguration.h"
#include "shell/EleccionRecordada.h"

namespace Quenda::Analysis {

using namespace Platform;
using Figures::AnalysisQueries;
using Figures::DayRange;

// Holds the steps the analysis forms share: finding the database, filling and reading the range of
// days, and filling and preselecting the dropdowns. It keeps no state of its own; what must last
// lives in the caller's handles and in the ids returned by FillGroups, which RememberedGroup later
// searches for a position. Handles are tested before use, so a missing control is skipped.
// Database logs an error and returns null when no component is found, so callers must check its
// result.
Platform::Database* AnalysisFormKit::Database(ObjectHandle<DatabaseComponent>& handle, const char* screen) {
    if (!handle) {
        // The component found is stored in the caller's handle, so later calls skip the search
        // while it stays valid.
        handle = ObjectHandle<DatabaseComponent>(Runtime::Instance().root().GetComponentInChildren<DatabaseComponent>(true));
    }
    if (!handle) {
        Log::Error(std::string(screen) + ": la pantalla no tiene base de datos");
        return nullptr;
    }
    return &handle->database();
}

void AnalysisFormKit::FillLastYear(const ObjectHandle<InputField>& desde, const ObjectHandle<InputField>& hasta) {
    // Converted to local time before the hour is dropped: at UTC-3, 01:00 UTC on 5 March is still
    // 4 March.
    const DateTime today = TimeZone::ToLocal(Clock::NowUtcSeconds()).Date();
    if (InputField* field = desde.get()) field->SetTextWithoutNotify(Locale::FormatDateTime(today.AddYears(-1), "dd/MM/yyyy"));
    if (InputField* field = hasta.get()) field->SetTextWithoutNotify(Locale::FormatDateTime(today, "dd/MM/yyyy"));
}

std::optional<DayRange> AnalysisFormKit::ReadRange(const ObjectHandle<InputField>& desde,
                                                   const ObjectHandle<InputField>& hasta,
                                                   const ObjectHandle<Label>& mensaje) {
    // A missing field counts as empty text.
    const std::optional<DateTime> first = DayRange::ParseDay(desde ? desde->text() : "");
    const std::optional<DateTime> last = DayRange::ParseDay(hasta ? hasta->text() : "");
    if (!first || !last) {
        SetText(mensaje, "Escriba las fechas como dd/mm/aaaa.");
        return std::nullopt;
    }
    // Equal days pass and give a range of one day; a range that is returned never has its first
    // day after its last.
    if (*last < *first) {
        SetText(mensaje, "La fecha «Desde» es posterior a «Hasta».");
        return std::nullopt;
    }
    return DayRange{*first, *last};
}

// Ids and names are gathered in one loop, so option i of the dropdown stands for ids[i], even when
// two groups share a name. The ids are returned even if the dropdown is missing.
std::vector<std::int64_t> AnalysisFormKit::FillGroups(Platform::Database& db, const ObjectHandle<Dropdown>& listas) {
    std::vector<std::int64_t> ids;
    std::vector<std::string> nombres;
    for (const Models::Lista& lista : AnalysisQueries::Groups(db)) {
        ids.push_back(lista.ID);
        nombres.push_back(lista.Nombre);
    }
    if (Dropdown* dropdown = listas.get()) {
        // Without this a second fill would append to the old options and their positions would no
        // longer match the ids.
        dropdown->ClearOptions();
        dropdown->AddOptions(nombres);
    }
    return ids;
}

// The position in the catalogue is used as the option index, so the dropdown must already list the
// kinds in catalogue order. A remembered name that is not in the catalogue leaves the choice as it
// is.
void AnalysisFormKit::ChooseRememberedKind(const ObjectHandle<Dropdown>& saltos) {
    const std::string recordado = EleccionRecordada::Salto();
    const auto& catalogo = Configuration::GlobalConfiguration::Saltos();
    const auto kind = std::find_if(catalogo.begin(), catalogo.end(), [&recordado](const auto& s) { return s.name == recordado; });
    if (Dropdown* dropdown = saltos.get(); dropdown != nullptr && kind != catalogo.end()) {
        dropdown->SetValueWithoutNotify(static_cast<int>(kind - catalogo.begin()));
    }
}

// Gives a position, not an id: with ids 4, 9, 12 and 9 remembered it returns 1. A result of -1
// means the group is not listed and must not be used as an index.
int AnalysisFormKit::RememberedGroup(const std::vector<std::int64_t>& ids) {
    const auto found = std::find(ids.begin(), ids.end(), EleccionRecordada::Lista());
    return found != ids.end() ? static_cast<int>(found - ids.begin()) : -1;
}

void AnalysisFormKit::SetText(const ObjectHandle<Label>& label, std::string text) {
    if (Label* target = label.get()) target->text = std::move(text);
}

}  // namespace Quenda::Analysis
