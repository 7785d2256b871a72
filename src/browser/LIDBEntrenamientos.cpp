#include "browser/LIDBEntrenamientos.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>

#include "platform/locale/Locale.h"
#include "platform/log/Log.h"
#include "platform/settings/SettingsStore.h"
#include "records/DateTimeComparer.h"
#include "records/DateTimeExtend.h"
#include "records/Entrenamiento.h"
#include "records/EntrenamientoItem.h"

namespace Quenda {

using Models::Entrenamiento;

std::vector<Platform::DateTime> LIDBEntrenamientos::ParseDias(const std::string& dias) {
    std::vector<Platform::DateTime> days;
    if (dias.empty()) return days;
    std::string::size_type start = 0;
    while (start <= dias.size()) {
        const auto bar = std::min(dias.find('|', start), dias.size());
        const std::string piece = dias.substr(start, bar - start);
        std::int64_t seconds = 0;
        const char* end = piece.data() + piece.size();
        const auto [ptr, ec] = std::from_chars(piece.data(), end, seconds);
        if (piece.empty() || ec != std::errc() || ptr != end) {
            Platform::Log::Warning("Día no válido en Dias: \"" + piece + "\"");
        } else {
            days.push_back(DateTimeExtend::UnixTimestampToDateTime(seconds));
        }
        start = bar + 1;
    }
    return days;
}

void LIDBEntrenamientos::LoadFromDataBase() {
    auto& settings = Platform::SettingsStore::Current();
    if (!settings.HasKey("Usuario")) return;
    Platform::Database* db = database();
    if (db == nullptr) return;
    db->ensureTable<Entrenamiento>();
    const std::int64_t usuarioId = settings.GetInt64("Usuario");
    const std::vector<Platform::DateTime> days =
        settings.HasKey("Dias") ? ParseDias(settings.GetString("Dias")) : std::vector<Platform::DateTime>();
    const bool isTest = settings.GetString("tipo_entrenamiento") == "test";

    std::vector<Entrenamiento> jumps;
    for (auto& jump : db->readAll<Entrenamiento>()) {
        if (jump.UsuarioID == usuarioId && jump.IsTest == isTest) jumps.push_back(std::move(jump));
    }
    std::stable_sort(jumps.begin(), jumps.end(),
                     [](const Entrenamiento& a, const Entrenamiento& b) { return a.Fecha < b.Fecha; });

    const DateTimeComparer sameDay;
    std::vector<BasicItem> items;
    for (std::size_t first = 0; first < jumps.size();) {
        std::size_t end = first;
        while (end < jumps.size() && jumps[end].Fecha == jumps[first].Fecha) ++end;
        const Entrenamiento& head = jumps[first];
        const Platform::DateTime local = head.FechaToDateTime();
        const bool chosen = std::any_of(days.begin(), days.end(),
                                        [&](const Platform::DateTime& day) { return sameDay.Equals(local, day); });
        if (chosen) {
            std::string name = Platform::Locale::FormatDateTime(local, LabelPattern) + " (" +
                               std::to_string(end - first) + ")";
            if (head.IsTest) name += "(TEST)";
            items.emplace_back(head.ID, std::move(name));
        }
        first = end;
    }
    Listar(items);
}

void LIDBEntrenamientos::Open(const std::string&) {
    const BasicItem* selected = selectedItem();
    Platform::Database* db = database();
    if (selected == nullptr || db == nullptr) return;
    const BasicItem item = *selected;

    std::optional<Entrenamiento> head;
    for (auto& jump : db->readAll<Entrenamiento>()) {
        if (jump.ID == item.ID) {
            head = std::move(jump);
            break;
        }
    }
    if (!head) {
        Platform::Log::Warning("El salto " + std::to_string(item.ID) + " ya no existe");
        return;
    }
    std::vector<Entrenamiento> run;
    for (auto& jump : db->readAll<Entrenamiento>()) {
        if (jump.UsuarioID == head->UsuarioID && jump.Fecha == head->Fecha) run.push_back(std::move(jump));
    }
    std::stable_sort(run.begin(), run.end(),
                     [](const Entrenamiento& a, const Entrenamiento& b) { return a.Secuencia < b.Secuencia; });

    if (lientrenamientos) {
        std::vector<EntrenamientoItem> rows;
        rows.reserve(run.size());
        for (const auto& jump : run) rows.emplace_back(jump);
        lientrenamientos->Listar(rows);
    }
    if (uiFecha) uiFecha->text = item.Name;
    if (!uiInformacionExtra) return;
    if (head->IsTest) {
        uiInformacionExtra->text = Entrenamiento::GetTestResult(run);
    } else if (head->Despegue && !head->Despegue->empty()) {
        uiInformacionExtra->text = "Despegue: " + *head->Despegue;
    }
}

}  // namespace Quenda
