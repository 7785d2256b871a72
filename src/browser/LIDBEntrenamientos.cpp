// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/LIDBEntrenamientos.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>

#include "figures/PruebaGuardada.h"
#include "figures/RunPower.h"
#include "platform/locale/Locale.h"
#include "platform/log/Log.h"
#include "platform/settings/SettingsStore.h"
#include "records/AlturaCaida.h"
#include "records/Consultas.h"
#include "records/DateTimeExtend.h"
#include "records/Entrenamiento.h"
#include "records/EntrenamientoItem.h"
#include "records/GlobalConfiguration.h"
#include "records/TestResultText.h"
#include "records/Usuario.h"

namespace Quenda {

using Models::Entrenamiento;

std::vector<Platform::DateTime> LIDBEntrenamientos::ParseDias(const std::string& dias) {
    std::vector<Platform::DateTime> days;
    if (dias.empty()) return days;
    std::string::size_type start = 0;
    // The bound is inclusive so that a trailing bar still yields its empty piece, which is logged.
    // After the last piece start is size + 1, which ends the loop.
    while (start <= dias.size()) {
        // With no further bar find returns npos, which min turns into the end of the text.
        const auto bar = std::min(dias.find('|', start), dias.size());
        const std::string piece = dias.substr(start, bar - start);
        std::int64_t seconds = 0;
        const char* end = piece.data() + piece.size();
        const auto [ptr, ec] = std::from_chars(piece.data(), end, seconds);
        // Digits followed by anything else are refused whole, so "86400|12x|172800" gives two days
        // and one warning.
        if (piece.empty() || ec != std::errc() || ptr != end) {
            Platform::Log::Warning("Día no válido en Dias: \"" + piece + "\"");
        } else {
            days.push_back(DateTimeExtend::TimestampToClockReading(seconds));
        }
        start = bar + 1;
    }
    return days;
}

void LIDBEntrenamientos::LoadFromDataBase() {
    auto& settings = Platform::SettingsStore::Current();
    // Without a chosen athlete nothing is queried and Listar is not called.
    if (!settings.HasKey("Usuario")) return;
    Platform::Database* db = database();
    if (db == nullptr) return;
    db->ensureTable<Entrenamiento>();
    const std::int64_t usuarioId = settings.GetInt64("Usuario");
    // A missing key and an empty value both give no days; what that selects is left to
    // CorridasEnDias.
    const std::vector<Platform::DateTime> days =
        settings.HasKey("Dias") ? ParseDias(settings.GetString("Dias")) : std::vector<Platform::DateTime>();
    const bool isTest = settings.GetString("tipo_entrenamiento") == "test";

    std::vector<BasicItem> items;
    for (const Models::Corrida& corrida : Models::Consultas::CorridasEnDias(*db, usuarioId, isTest, days)) {
        // Fecha is a moment in time and is converted to local time, unlike the values of "Dias",
        // which are taken as clock readings.
        const Platform::DateTime local = DateTimeExtend::UnixTimestampToDateTime(corrida.Fecha);
        std::string name =
            Platform::Locale::FormatDateTime(local, LabelPattern) + " (" + std::to_string(corrida.Saltos) + ")";
        if (isTest) name += "(TEST)";
        items.emplace_back(corrida.ID, std::move(name));
    }
    Listar(items);
}

void LIDBEntrenamientos::Open(const std::string&) {
    const BasicItem* selected = selectedItem();
    Platform::Database* db = database();
    if (selected == nullptr || db == nullptr) return;
    // A copy, so that the ID and name no longer depend on the list's own storage while the run is
    // opened.
    const BasicItem item = *selected;

    // The row's ID names only the run's first jump. Its record supplies the athlete and the Fecha,
    // the pair that selects the whole run; it may have been deleted since the list was loaded.
    const std::optional<Entrenamiento> head = Models::Consultas::SaltoPorID(*db, item.ID);
    if (!head) {
        Platform::Log::Warning("El salto " + std::to_string(item.ID) + " ya no existe");
        return;
    }
    const std::vector<Entrenamiento> run = Models::Consultas::SaltosDeCorrida(*db, head->UsuarioID, head->Fecha);

    if (lientrenamientos) {
        std::vector<EntrenamientoItem> rows;
        rows.reserve(run.size());
        for (const auto& jump : run) rows.emplace_back(jump);
        lientrenamientos->Listar(rows);
    }
    if (uiFecha) uiFecha->text = item.Name;
    if (uiPotencia) {
        const std::optional<Models::Usuario> usuario = Models::Consultas::UsuarioPorID(*db, head->UsuarioID);
        // An athlete who is not found counts as weight 0 here.
        uiPotencia->text = Figures::RunPower::Text(run, usuario ? usuario->Peso : 0.0f);
    }
    if (uiAlturaCaida) {
        // Cleared first, so that the height of a drop-jump run opened earlier does not stay beside
        // a run of another kind.
        uiAlturaCaida->text.clear();
        if (Configuration::GlobalConfiguration::Of(head->TipoSalto).llevaAltura) {
            const std::optional<float> cm = Models::AlturaCaida::De(*db, head->UsuarioID, head->Fecha);
            uiAlturaCaida->text =
                "Altura de caída: " + (cm ? Platform::Locale::FormatNumber(*cm, "G") + " cm" : std::string("-"));
        }
    }
    if (!uiInformacionExtra) return;
    // Stays empty unless the stored weight is above 0, since 0 means that none was given.
    std::optional<double> peso;
    if (const auto usuario = db->readWhere<Models::Usuario>("where \"ID\" = ?", {head->UsuarioID});
        !usuario.empty() && usuario.front().Peso > 0.0f)
        peso = usuario.front().Peso;
    // The first case that applies wins: a result from PruebaGuardada, then the general test
    // result, then the take-off. A test run therefore reaches GetTestResult only when
    // PruebaGuardada gives nothing.
    if (const std::optional<Figures::ResultadoRepetidos> prueba = Figures::PruebaGuardada::Resultado(run, peso)) {
        uiInformacionExtra->text = Figures::PruebaGuardada::Texto(*prueba);
    } else if (head->IsTest) {
        Models::TestResult result;
        Entrenamiento::GetTestResult(run, result);
        uiInformacionExtra->text = Models::TestResultText::OnScreen(result);
    } else if (head->Despegue && !head->Despegue->empty()) {
        uiInformacionExtra->text = "Despegue: " + *head->Despegue;
    }
}

}  // namespace Quenda
