// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/FormProgreso.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>

#include "analysis/AnalysisFormKit.h"
#include "figures/AnalysisQueries.h"
#include "figures/BatteryHistory.h"
#include "figures/HistorialRepetidos.h"
#include "figures/ProgressSeries.h"
#include "figures/RealChange.h"
#include "platform/locale/TimeZone.h"
#include "platform/locale/Locale.h"
#include "platform/settings/SettingsStore.h"
#include "records/Consultas.h"
#include "records/DateTimeExtend.h"
#include "records/GlobalConfiguration.h"
#include "records/TestResultText.h"
#include "shell/EleccionRecordada.h"

namespace Quenda::Analysis {

using namespace Platform;
using Figures::AnalysisQueries;
using Figures::BatteryHistory;
using Figures::DayRange;
using Figures::ProgressSeries;
using Configuration::GlobalConfiguration;

namespace {

constexpr Color kMejor{0.85f, 0.35f, 0.10f, 1.0f};
constexpr Color kMedia{0.20f, 0.45f, 0.80f, 1.0f};
constexpr Color kSj{0.30f, 0.60f, 0.30f, 1.0f};

std::string ChangeText(const char* what, const std::optional<ProgressSeries::Change>& change) {
    if (!change) return std::string(what) + " -";
    const std::string percent =
        std::isfinite(change->percent) ? " (" + FormProgreso::SignedText(change->percent, "0.0") + " %)" : "";
    return std::string(what) + " " + FormProgreso::SignedText(change->cm, "0.00") + " cm" + percent;
}

}  // namespace

std::string FormProgreso::SignedText(double value, const char* pattern) {
    const std::string text = Locale::FormatNumber(value, pattern);
    return value > 0.0 && text.find_first_not_of("0,.") != std::string::npos ? "+" + text : text;
}

Platform::Database* FormProgreso::Database() { return AnalysisFormKit::Database(dbManager, "Progreso"); }

void FormProgreso::Start() {
    AnalysisFormKit::FillLastYear(desde, hasta);
    Platform::Database* db = Database();
    if (db == nullptr) return;
    _listaIds = AnalysisFormKit::FillGroups(*db, listaDropdown);
    // The athlete last chosen at the mat or here, else the one chosen in the records browser.
    std::optional<Models::Usuario> elegido;
    if (const std::int64_t recordado = EleccionRecordada::Usuario(); recordado != 0) {
        elegido = Models::Consultas::UsuarioPorID(*db, recordado);
    }
    if (!elegido && SettingsStore::Current().HasKey("Usuario")) {
        elegido = Models::Consultas::UsuarioPorID(*db, SettingsStore::Current().GetInt64("Usuario"));
    }
    // The remembered group wins; the athlete is chosen only when in it, as at the mat.
    int index = AnalysisFormKit::RememberedGroup(_listaIds);
    if (index < 0) {
        const auto lista = elegido ? std::find(_listaIds.begin(), _listaIds.end(), elegido->ListaID) : _listaIds.end();
        index = lista != _listaIds.end() ? static_cast<int>(lista - _listaIds.begin()) : 0;
    }
    AnalysisFormKit::ChooseRememberedKind(saltoDropdown);
    if (Dropdown* listas = listaDropdown.get()) listas->SetValueWithoutNotify(index);
    PickLista(index);
    if (elegido) {
        const auto usuario = std::find(_usuarioIds.begin(), _usuarioIds.end(), elegido->ID);
        if (usuario != _usuarioIds.end() && usuarioDropdown) {
            usuarioDropdown->SetValueWithoutNotify(static_cast<int>(usuario - _usuarioIds.begin()));
        }
    }
}

void FormProgreso::PickLista(int index) {
    _usuarioIds.assign(1, 0);
    std::vector<std::string> nombres{"SELECCIONAR"};
    Platform::Database* db = Database();
    if (db != nullptr && index >= 0 && index < static_cast<int>(_listaIds.size())) {
        for (const Models::Usuario& u : AnalysisQueries::GroupAthletes(*db, _listaIds[static_cast<std::size_t>(index)])) {
            _usuarioIds.push_back(u.ID);
            nombres.push_back(u.Apellido + ", " + u.Nombre);
        }
    }
    if (Dropdown* usuarios = usuarioDropdown.get()) {
        usuarios->ClearOptions();
        usuarios->AddOptions(nombres);
        usuarios->SetValueWithoutNotify(0);
    }
}

void FormProgreso::ElegirLista(int index) {
    PickLista(index);
    if (index >= 0 && index < static_cast<int>(_listaIds.size())) {
        EleccionRecordada::RecordarLista(_listaIds[static_cast<std::size_t>(index)]);
    }
}

void FormProgreso::ElegirUsuario() { EleccionRecordada::RecordarUsuario(usuarioId()); }

std::int64_t FormProgreso::usuarioId() const {
    const int index = usuarioDropdown ? usuarioDropdown->value() : 0;
    return index > 0 && index < static_cast<int>(_usuarioIds.size()) ? _usuarioIds[static_cast<std::size_t>(index)] : 0;
}

void FormProgreso::Mostrar() {
    AnalysisFormKit::SetText(mensaje, "");
    const std::int64_t usuario = usuarioId();
    if (usuario == 0) {
        AnalysisFormKit::SetText(mensaje, "Elija un deportista.");
        return;
    }
    const std::optional<DayRange> range = AnalysisFormKit::ReadRange(desde, hasta, mensaje);
    if (!range) return;
    Platform::Database* db = Database();
    if (db == nullptr) return;
    const auto& saltos = GlobalConfiguration::Saltos();
    const int kind = std::clamp(saltoDropdown ? saltoDropdown->value() : 0, 0, static_cast<int>(saltos.size()) - 1);
    const auto& salto = saltos[static_cast<std::size_t>(kind)];
    ShowDays(*db, usuario, salto.name, *range);
    // A repeated-jump kind lists its tests' mean RSI, power and fatigue index under the change.
    if (salto.repetido && cambio) {
        const std::string pruebas = TextoRepetidos(AnalysisQueries::JumpsOfKind(*db, usuario, salto.name, *range));
        if (!pruebas.empty()) AnalysisFormKit::SetText(cambio, std::string(cambio->text) + "\n" + pruebas);
    }
    ShowBatteries(*db, usuario, *range);
}

void FormProgreso::ShowDays(Platform::Database& db, std::int64_t usuario, const std::string& tipo, const DayRange& range) {
    const std::vector<Models::Entrenamiento> jumps = AnalysisQueries::JumpsOfKind(db, usuario, tipo, range);
    const ProgressSeries series = ProgressSeries::Of(jumps);
    ShowRealChange(db, usuario, tipo, range, jumps);
    if (LineChart* target = chart.get()) {
        target->Clear();
        target->axisTitle = "Altura (cm) por día de test";
        std::vector<std::string> labels;
        for (DateTime day = range.first; !(range.last < day); day = day.AddDays(1)) {
            labels.push_back(Locale::FormatDateTime(day, "dd/MM/yy"));
        }
        target->SetLabels(std::move(labels));
        target->AddSeries("Mejor", kMejor, series.BestByDay(range));
        target->AddSeries("Media", kMedia, series.MeanByDay(range));
    }
    if (series.days().empty()) {
        AnalysisFormKit::SetText(cambio, "Sin saltos de ese tipo en las fechas elegidas.");
        return;
    }
    if (series.days().size() == 1) {
        AnalysisFormKit::SetText(cambio, "Un solo día con saltos: no hay cambio que medir.");
        return;
    }
    const std::string dias = std::to_string(series.days().size()) + " días";
    AnalysisFormKit::SetText(cambio, "Del primer al último día (" + dias + "): " + ChangeText("mejor", series.BestChange()) + " · " +
                        ChangeText("media", series.MeanChange()));
}

std::string FormProgreso::TextoRepetidos(const std::vector<Models::Entrenamiento>& jumps) {
    std::string lines;
    for (const Figures::HistorialRepetidos::Prueba& p : Figures::HistorialRepetidos::Of(jumps)) {
        const Figures::ResultadoRepetidos& r = p.resultado;
        if (!lines.empty()) lines += "\n";
        lines += Locale::FormatDateTime(DateTimeExtend::UnixTimestampToDateTime(p.fecha), "dd/MM/yy HH:mm") +
                 ": RSI medio " + Locale::FormatNumber(r.rsiMedio, "0.00") + " · potencia " +
                 (r.potencia ? Locale::FormatNumber(*r.potencia, "0.0") + " W/kg" : std::string("-")) + " · fatiga " +
                 (r.fatigaPotencia ? Locale::FormatNumber(*r.fatigaPotencia, "0.0") + " %" : std::string("-"));
        if (r.rsi105) lines += " · RSI 10/5 " + Locale::FormatNumber(*r.rsi105, "0.00");
        if (r.incompleto) lines += " (incompleta)";
    }
    return lines;
}

void FormProgreso::ShowRealChange(Platform::Database& db, std::int64_t usuario, const std::string& tipo,
                                  const DayRange& range, const std::vector<Models::Entrenamiento>& jumps) {
    Label* target = cambioReal.get();
    if (target == nullptr) return;
    // The athlete's heights per local day, in date order.
    std::map<std::tuple<int, int, int>, std::vector<double>> porDia;
    for (const Models::Entrenamiento& e : jumps) {
        const DateTime local = TimeZone::ToLocal(e.Fecha);
        porDia[{local.year, local.month, local.day}].push_back(e.Altura);
    }
    if (porDia.size() < 2) {
        target->text.clear();
        return;
    }
    std::vector<std::vector<double>> trials;
    for (const auto& [day, heights] : porDia) trials.push_back(heights);
    const std::optional<double> te = Figures::RealChange::TypicalError(trials);
    // The group's athletes, each by the best height of the kind in the range.
    std::vector<double> mejores;
    const int lista = listaDropdown ? listaDropdown->value() : -1;
    if (lista >= 0 && lista < static_cast<int>(_listaIds.size())) {
        for (const Models::Usuario& u : AnalysisQueries::GroupAthletes(db, _listaIds[static_cast<std::size_t>(lista)])) {
            const std::vector<Models::Entrenamiento> own =
                u.ID == usuario ? jumps : AnalysisQueries::JumpsOfKind(db, u.ID, tipo, range);
            if (own.empty()) continue;
            mejores.push_back(std::max_element(own.begin(), own.end(), [](const auto& a, const auto& b) {
                                  return a.Altura < b.Altura;
                              })->Altura);
        }
    }
    const std::optional<double> swc = Figures::RealChange::SmallestWorthwhile(mejores);
    const auto cm = [](const std::optional<double>& value) {
        return value ? Locale::FormatNumber(*value, "0.00") + " cm" : std::string("-");
    };
    std::string text = "Error típico " + cm(te) + " (de " +
                       std::to_string(Figures::RealChange::TypicalErrorDays(trials)) +
                       " días con dos saltos o más, los 3 mejores de cada uno) · cambio mínimo importante " + cm(swc) +
                       " (0,2 × DE de la mejor altura de " + std::to_string(mejores.size()) +
                       (mejores.size() == 1 ? " deportista)" : " deportistas)");
    const double first = *std::max_element(porDia.begin()->second.begin(), porDia.begin()->second.end());
    for (auto day = std::next(porDia.begin()); day != porDia.end(); ++day) {
        const double change = *std::max_element(day->second.begin(), day->second.end()) - first;
        const auto [year, month, dayOfMonth] = day->first;
        text += "\n" + Locale::FormatDateTime(DateTime(year, month, dayOfMonth), "dd/MM/yy") + ": mejor " +
                SignedText(change, "0.00") + " cm" +
                (Figures::RealChange::IsReal(change, te, swc) ? " · cambio real" : " · dentro del error");
    }
    target->text = text;
}

void FormProgreso::ShowBatteries(Platform::Database& db, std::int64_t usuario, const DayRange& range) {
    std::vector<BatteryHistory::Battery> batteries = BatteryHistory::Of(AnalysisQueries::TestJumps(db, usuario, range));
    std::erase_if(batteries, [](const BatteryHistory::Battery& b) { return !b.complete(); });
    std::vector<std::string> labels;
    std::vector<std::optional<double>> sj;
    std::vector<std::optional<double>> cmj;
    std::vector<std::optional<double>> abk;
    std::string lines;
    for (const BatteryHistory::Battery& b : batteries) {
        const std::string fecha = Locale::FormatDateTime(DateTimeExtend::UnixTimestampToDateTime(b.fecha), "dd/MM/yy HH:mm");
        labels.push_back(fecha);
        sj.emplace_back(b.result.sj);
        cmj.emplace_back(b.result.cmj);
        abk.emplace_back(b.result.abk);
        if (!lines.empty()) lines += "\n";
        lines += fecha + ": SJ " + Locale::FormatNumber(b.result.sj, "0.00") + " · CMJ " +
                 Locale::FormatNumber(b.result.cmj, "0.00") + " · ABK " + Locale::FormatNumber(b.result.abk, "0.00") +
                 " · IE " + Models::TestResultText::Percent(b.result.ie_p, "0.0") + " · IUB " +
                 Models::TestResultText::Percent(b.result.iub_p, "0.0");
    }
    if (LineChart* target = bateriaChart.get()) {
        target->Clear();
        target->axisTitle = "Mejor altura por bloque (cm) en cada batería";
        target->emptyText = "Sin baterías en las fechas elegidas";
        target->SetLabels(std::move(labels));
        target->AddSeries("SJ", kSj, std::move(sj));
        target->AddSeries("CMJ", kMedia, std::move(cmj));
        target->AddSeries("ABK", kMejor, std::move(abk));
    }
    AnalysisFormKit::SetText(bateriaTexto, lines.empty() ? "Sin baterías completas en las fechas elegidas." : lines);
}

}  // namespace Quenda::Analysis
