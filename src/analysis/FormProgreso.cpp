// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/FormProgreso.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <utility>

#include "analysis/AnalysisFormKit.h"
#include "figures/AnalysisQueries.h"
#include "figures/Asymmetry.h"
#include "figures/BatteryHistory.h"
#include "figures/DayAsymmetry.h"
#include "figures/HistorialRepetidos.h"
#include "figures/OptimalDropHeight.h"
#include "figures/PowerEstimate.h"
#include "figures/ProgressSeries.h"
#include "figures/RealChange.h"
#include "platform/locale/TimeZone.h"
#include "platform/locale/Locale.h"
#include "platform/settings/SettingsStore.h"
#include "records/AlturaCaida.h"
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
using Figures::PowerEstimate;
using Figures::ProgressSeries;
using Configuration::GlobalConfiguration;

// The chosen figure of each jump, its unit and names, and each group athlete's best of it.
struct FormProgreso::DayFigure {
    // May give no value for a jump; BestOf skips such jumps. For the power it is bound to the
    // chosen athlete's weight, so it must not be applied to another athlete's jumps.
    ProgressSeries::Figure ofJump;
    // Takes the athlete as well as the jumps because a figure per kilogram needs each athlete's
    // own weight. No value keeps that athlete out of the group comparison.
    std::function<std::optional<double>(const Models::Usuario&, const std::vector<Models::Entrenamiento>&)> bestOf;
    std::string unit;        // "cm", "W/kg"
    std::string axisTitle;   // beside the chart's value axis
    std::string groupBest;   // "la mejor altura", as the worthwhile change names what it rests on
    std::string athlete;     // what the group count counts: "deportista", "deportista con peso"
    std::string athletes;    // the same for more than one
};

namespace {

// Shared by several charts: kMejor also draws the repeated-jump figures, the RSI by drop height
// and ABK, and kMedia the height by drop height and CMJ, so a change here shows in all of them.
constexpr Color kMejor{0.85f, 0.35f, 0.10f, 1.0f};
constexpr Color kMedia{0.20f, 0.45f, 0.80f, 1.0f};
constexpr Color kSj{0.30f, 0.60f, 0.30f, 1.0f};
constexpr Color kAsimetria = Color::Black();

// The field `cm` holds the change in the figure's own unit, so it is W/kg for the power. A
// percentage that is not finite is left out while the absolute change stays. A change of 1.5 cm
// and 5 % reads "mejor +1,50 cm (+5,0 %)" where the locale writes decimal commas.
std::string ChangeText(const char* what, const std::optional<ProgressSeries::Change>& change, const std::string& unit) {
    if (!change) return std::string(what) + " -";
    const std::string percent =
        std::isfinite(change->percent) ? " (" + FormProgreso::SignedText(change->percent, "0.0") + " %)" : "";
    return std::string(what) + " " + FormProgreso::SignedText(change->cm, "0.00") + " " + unit + percent;
}

// Gives one label per calendar day with both ends included, whether or not there were jumps, so
// that the labels line up with the values of BestByDay and MeanByDay over the same range. From 1
// to 3 March there are three labels.
std::vector<std::string> DayLabels(const DayRange& range) {
    std::vector<std::string> labels;
    for (DateTime day = range.first; !(range.last < day); day = day.AddDays(1)) {
        labels.push_back(Locale::FormatDateTime(day, "dd/MM/yy"));
    }
    return labels;
}

// The highest value counts as the best. The result is empty when there are no jumps or when none
// of them has the figure, which is different from a best of 0.
std::optional<double> BestOf(const std::vector<Models::Entrenamiento>& jumps, const ProgressSeries::Figure& figure) {
    std::optional<double> best;
    for (const Models::Entrenamiento& e : jumps) {
        const std::optional<double> value = figure(e);
        if (value && (!best || *value > *best)) best = value;
    }
    return best;
}

// The Sayers estimate of the kind per kilogram of the weight now; none without a weight.
ProgressSeries::Figure SayersPerKg(PowerEstimate::Equation equation, double pesoKg) {
    // Both values are captured by copy because the returned function is used after this call has
    // ended.
    return [equation, pesoKg](const Models::Entrenamiento& e) {
        return PowerEstimate::WattsPerKg(equation, e.Altura, pesoKg);
    };
}

}  // namespace

std::string FormProgreso::SignedText(double value, const char* pattern) {
    const std::string text = Locale::FormatNumber(value, pattern);
    // The plus sign depends on the text after rounding, not just on the value: with "0.00", 0.25
    // gets a plus, but 0.004 is written as zero and gets none. Both "," and "." are skipped in the
    // search because the separator depends on the locale.
    return value > 0.0 && text.find_first_not_of("0,.") != std::string::npos ? "+" + text : text;
}

Platform::Database* FormProgreso::Database() { return AnalysisFormKit::Database(dbManager, "Progreso"); }

void FormProgreso::Start() {
    // Done before the database is looked for, so the dates are filled in even on a screen without
    // one.
    AnalysisFormKit::FillLastYear(desde, hasta);
    Platform::Database* db = Database();
    if (db == nullptr) return;
    _listaIds = AnalysisFormKit::FillGroups(*db, listaDropdown);
    // The athlete last chosen at the mat or here, else the one chosen in the records browser.
    std::optional<Models::Usuario> elegido;
    // An id of 0 means that nobody is remembered. An id whose athlete is no longer found leaves
    // `elegido` empty, and the next step then tries the "Usuario" setting.
    if (const std::int64_t recordado = EleccionRecordada::Usuario(); recordado != 0) {
        elegido = Models::Consultas::UsuarioPorID(*db, recordado);
    }
    if (!elegido && SettingsStore::Current().HasKey("Usuario")) {
        elegido = Models::Consultas::UsuarioPorID(*db, SettingsStore::Current().GetInt64("Usuario"));
    }
    // The remembered group wins; the athlete is chosen only when in it, as at the mat.
    int index = AnalysisFormKit::RememberedGroup(_listaIds);
    if (index < 0) {
        // Without a remembered group the athlete's own group is used, and failing that the first
        // one. With no groups at all, index 0 is out of range and PickLista offers just
        // "SELECCIONAR".
        const auto lista = elegido ? std::find(_listaIds.begin(), _listaIds.end(), elegido->ListaID) : _listaIds.end();
        index = lista != _listaIds.end() ? static_cast<int>(lista - _listaIds.begin()) : 0;
    }
    AnalysisFormKit::ChooseRememberedKind(saltoDropdown);
    // Must follow the choice of kind, because the figures offered are worked out from what the
    // kind drop-down now shows.
    ElegirSalto();
    // The value is set without notifying and PickLista is called directly, rather than
    // ElegirLista, so that opening the screen does not record the fallback group as the coach's
    // choice.
    if (Dropdown* listas = listaDropdown.get()) listas->SetValueWithoutNotify(index);
    PickLista(index);
    if (elegido) {
        // Searched after PickLista, which has just rebuilt _usuarioIds for the group. An athlete
        // outside that group leaves the drop-down on "SELECCIONAR".
        const auto usuario = std::find(_usuarioIds.begin(), _usuarioIds.end(), elegido->ID);
        if (usuario != _usuarioIds.end() && usuarioDropdown) {
            usuarioDropdown->SetValueWithoutNotify(static_cast<int>(usuario - _usuarioIds.begin()));
        }
    }
}

void FormProgreso::PickLista(int index) {
    // _usuarioIds and `nombres` are filled in step, since usuarioId turns a drop-down position
    // into an id through the former. Position 0 holds id 0, meaning no athlete. A missing database
    // or an index out of range leaves that entry alone in both lists.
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
        // Changing the group drops the chosen athlete; without the notification, this reset is not
        // taken for a choice by the coach.
        usuarios->SetValueWithoutNotify(0);
    }
}

void FormProgreso::ElegirLista(int index) {
    // The athletes are refilled for any index, but only a position that stands for a group is
    // remembered.
    PickLista(index);
    if (index >= 0 && index < static_cast<int>(_listaIds.size())) {
        EleccionRecordada::RecordarLista(_listaIds[static_cast<std::size_t>(index)]);
    }
}

void FormProgreso::ElegirUsuario() { EleccionRecordada::RecordarUsuario(usuarioId()); }

std::int64_t FormProgreso::usuarioId() const {
    const int index = usuarioDropdown ? usuarioDropdown->value() : 0;
    // Position 0 and positions out of range both give 0, which Mostrar treats as no athlete
    // chosen.
    return index > 0 && index < static_cast<int>(_usuarioIds.size()) ? _usuarioIds[static_cast<std::size_t>(index)] : 0;
}

const GlobalConfiguration::SaltoOpcion& FormProgreso::Salto() const {
    const auto& saltos = GlobalConfiguration::Saltos();
    // A missing drop-down counts as the first kind, and a position outside the catalogue is
    // brought to its nearest end. The catalogue must hold at least one kind, or the upper bound
    // would fall below the lower one.
    const int kind = std::clamp(saltoDropdown ? saltoDropdown->value() : 0, 0, static_cast<int>(saltos.size()) - 1);
    return saltos[static_cast<std::size_t>(kind)];
}

std::vector<FormProgreso::Figura> FormProgreso::FigurasDe(const GlobalConfiguration::SaltoOpcion& salto) {
    // The order of the tests matters: a repeated-jump kind gets its test figures even if it also
    // fits a later case. Each branch returns at least one figure, which figura() relies on when it
    // falls back to the front of the list.
    if (salto.repetido) return {Figura::RsiMedio, Figura::PotenciaRepetidos, Figura::Fatiga};
    if (PowerEstimate::AppliesTo(salto.name)) return {Figura::Altura, Figura::Potencia};
    if (salto.llevaAltura) return {Figura::Altura, Figura::CaidaRsi, Figura::CaidaAltura};
    return {Figura::Altura};
}

std::string FormProgreso::FiguraText(Figura figura) {
    switch (figura) {
        case Figura::Altura: return "Altura (cm)";
        case Figura::Potencia: return "Potencia pico Sayers (W/kg)";
        case Figura::RsiMedio: return "RSI medio";
        case Figura::PotenciaRepetidos: return "Potencia (W/kg)";
        case Figura::Fatiga: return "Índice de fatiga (%)";
        case Figura::CaidaRsi: return "RSI por altura de caída";
        case Figura::CaidaAltura: return "Altura por altura de caída";
    }
    // Reached only by a value that is none of the enumerators. The switch has no default, so
    // compilers can warn when a new figure is left out.
    return {};
}

void FormProgreso::ElegirSalto() {
    // _figuras must keep the same order as the options, because figura() looks up the drop-down's
    // position in it. The choice returns to the first figure, and nothing is drawn again here.
    _figuras = FigurasDe(Salto());
    if (Dropdown* figuras = figuraDropdown.get()) {
        std::vector<std::string> nombres;
        for (const Figura f : _figuras) nombres.push_back(FiguraText(f));
        figuras->ClearOptions();
        figuras->AddOptions(nombres);
        figuras->SetValueWithoutNotify(0);
    }
}

FormProgreso::Figura FormProgreso::figura() const {
    const int index = figuraDropdown ? figuraDropdown->value() : 0;
    // The fallback covers a missing drop-down or a stale position. _figuras starts with Altura and
    // is replaced only by FigurasDe, so it has a front.
    return index >= 0 && index < static_cast<int>(_figuras.size()) ? _figuras[static_cast<std::size_t>(index)]
                                                                    : _figuras.front();
}

void FormProgreso::ElegirFigura() {
    // Until one Mostrar has run to its end, choosing a figure stays silent instead of complaining
    // about a missing athlete or date.
    if (_mostrado) Mostrar();
}

void FormProgreso::Mostrar() {
    // Clears an earlier complaint first. The checks below return before anything is drawn, so the
    // charts and texts of the last successful call stay as they were.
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
    const GlobalConfiguration::SaltoOpcion& salto = Salto();
    // Brings the offered figures back in line if the kind changed without ElegirSalto being
    // called; otherwise figura() could return one that does not belong to the kind. Two kinds that
    // offer the same list keep the figure already chosen.
    if (FigurasDe(salto) != _figuras) ElegirSalto();
    // Of the views below, only ShowDays fills this label, so without the clearing the text of a
    // height view would stay under a repeated-jump or drop-height chart.
    AnalysisFormKit::SetText(cambioReal, "");
    switch (figura()) {
        case Figura::Altura: {
            // The height does not depend on the athlete, so the first parameter of the group
            // function goes unused. Every jump yields a value here, which leaves an athlete
            // without a best only when they have no jumps of the kind in the range.
            const DayFigure altura{[](const Models::Entrenamiento& e) { return std::optional<double>(e.Altura); },
                                   [](const Models::Usuario&, const std::vector<Models::Entrenamiento>& own) {
                                       return BestOf(own, [](const auto& e) { return std::optional<double>(e.Altura); });
                                   },
                                   "cm", "Altura (cm) por día de test", "la mejor altura", "deportista", "deportistas"};
            ShowDays(*db, usuario, salto.name, *range, altura);
            break;
        }
        case Figura::Potencia: ShowPower(*db, usuario, salto.name, *range); break;
        case Figura::RsiMedio:
        case Figura::PotenciaRepetidos:
        case Figura::Fatiga: ShowRepetidos(AnalysisQueries::JumpsOfKind(*db, usuario, salto.name, *range)); break;
        case Figura::CaidaRsi:
        case Figura::CaidaAltura: ShowDropHeights(*db, usuario, AnalysisQueries::JumpsOfKind(*db, usuario, salto.name, *range)); break;
    }
    // Asymmetry and batteries are drawn whichever figure is chosen, since they depend on the
    // athlete, the range and, for the asymmetry, the kind.
    ShowAsimetria(*db, usuario, salto.name, *range);
    ShowBatteries(*db, usuario, *range);
    _mostrado = true;
}

void FormProgreso::ShowPower(Platform::Database& db, std::int64_t usuario, const std::string& tipo, const DayRange& range) {
    const std::optional<PowerEstimate::Equation> equation = PowerEstimate::SayersFor(tipo);
    if (!equation) return;
    const std::optional<Models::Usuario> athlete = Models::Consultas::UsuarioPorID(db, usuario);
    // An athlete who is not found is given a weight of 0.0 and goes through the same check as a
    // stored weight.
    const double peso = athlete ? athlete->Peso : 0.0;
    if (!PowerEstimate::HasPeso(peso)) {
        // The chart is cleared and keeps its day labels but gets no series, so the explanation
        // replaces any lines from an earlier athlete. The real-change label was already emptied by
        // Mostrar.
        if (LineChart* target = chart.get()) {
            target->Clear();
            target->axisTitle = "Potencia pico Sayers (W/kg) por día de test";
            target->emptyText = "Sin peso: la potencia se estima con el peso del deportista";
            target->SetLabels(DayLabels(range));
        }
        AnalysisFormKit::SetText(cambio, PowerEstimate::Name(*equation) + ": sin peso (el deportista no tiene peso guardado)");
        return;
    }
    const PowerEstimate::Equation eq = *equation;
    // The weight stored now is applied to every jump in the range, older ones included, so a
    // difference between days comes from the height alone and not from a change in weight.
    const DayFigure potencia{
        SayersPerKg(eq, peso),
        [eq](const Models::Usuario& u, const std::vector<Models::Entrenamiento>& own) -> std::optional<double> {
            // Each athlete of the group is divided by their own weight. Those without one are left
            // out of the comparison, which is why its count speaks of "deportistas con peso".
            if (!PowerEstimate::HasPeso(u.Peso)) return std::nullopt;
            return BestOf(own, SayersPerKg(eq, u.Peso));
        },
        "W/kg",
        PowerEstimate::Name(eq) + " en W/kg por día de test (estimación, peso actual " + Locale::FormatNumber(peso, "G") + " kg)",
        "la mejor potencia pico Sayers en W/kg", "deportista con peso", "deportistas con peso"};
    ShowDays(db, usuario, tipo, range, potencia);
}

void FormProgreso::ShowDays(Platform::Database& db, std::int64_t usuario, const std::string& tipo, const DayRange& range,
                            const DayFigure& figure) {
    const std::vector<Models::Entrenamiento> jumps = AnalysisQueries::JumpsOfKind(db, usuario, tipo, range);
    const ProgressSeries series = ProgressSeries::Of(jumps, figure.ofJump);
    // The jumps and the series are passed on so that the comparison rests on exactly the rows
    // drawn here, without reading them again.
    ShowRealChange(db, usuario, tipo, range, jumps, series, figure);
    if (LineChart* target = chart.get()) {
        target->Clear();
        target->axisTitle = figure.axisTitle;
        target->emptyText = "Sin datos";
        target->SetLabels(DayLabels(range));
        target->AddSeries("Mejor", kMejor, series.BestByDay(range));
        target->AddSeries("Media", kMedia, series.MeanByDay(range));
    }
    // days() holds the days with jumps, not the calendar days of the range. A change needs two of
    // them, so none or one gets a sentence of its own, and the count in the text below may be far
    // smaller than the range.
    if (series.days().empty()) {
        AnalysisFormKit::SetText(cambio, "Sin saltos de ese tipo en las fechas elegidas.");
        return;
    }
    if (series.days().size() == 1) {
        AnalysisFormKit::SetText(cambio, "Un solo día con saltos: no hay cambio que medir.");
        return;
    }
    const std::string dias = std::to_string(series.days().size()) + " días";
    AnalysisFormKit::SetText(cambio, "Del primer al último día (" + dias + "): " +
                                         ChangeText("mejor", series.BestChange(), figure.unit) + " · " +
                                         ChangeText("media", series.MeanChange(), figure.unit));
}

std::string FormProgreso::TextoRepetidos(const std::vector<Models::Entrenamiento>& jumps) {
    std::string lines;
    for (const Figures::HistorialRepetidos::Prueba& p : Figures::HistorialRepetidos::Of(jumps)) {
        const Figures::ResultadoRepetidos& r = p.resultado;
        // The break goes before every line but the first, so there is none at the end, and an
        // empty result means there were no tests. ShowRepetidos depends on that to choose its
        // message.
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
                                  const DayRange& range, const std::vector<Models::Entrenamiento>& jumps,
                                  const ProgressSeries& series, const DayFigure& figure) {
    Label* target = cambioReal.get();
    if (target == nullptr) return;
    // With fewer than two days there is nothing to compare. Returning here also guarantees the
    // first day, and the one after it, that the loop at the end starts from.
    if (series.days().size() < 2) {
        target->text.clear();
        return;
    }
    const std::vector<std::vector<double>> trials = series.TrialsPerDay();
    const std::optional<double> te = Figures::RealChange::TypicalError(trials);
    // The group's athletes, each by their best of the figure in the range.
    std::vector<double> mejores;
    // The comparison group is the one showing on the drop-down. Without a valid position `mejores`
    // stays empty and the text reports a group of 0.
    const int lista = listaDropdown ? listaDropdown->value() : -1;
    if (lista >= 0 && lista < static_cast<int>(_listaIds.size())) {
        for (const Models::Usuario& u : AnalysisQueries::GroupAthletes(db, _listaIds[static_cast<std::size_t>(lista)])) {
            // The chosen athlete's rows are already at hand, so they must be of this same kind and
            // range. Every other athlete costs one query, and the time taken grows with the group.
            const std::vector<Models::Entrenamiento> own =
                u.ID == usuario ? jumps : AnalysisQueries::JumpsOfKind(db, u.ID, tipo, range);
            if (const std::optional<double> best = figure.bestOf(u, own)) mejores.push_back(*best);
        }
    }
    const std::optional<double> swc = Figures::RealChange::SmallestWorthwhile(mejores);
    const auto inUnit = [&figure](const std::optional<double>& value) {
        return value ? Locale::FormatNumber(*value, "0.00") + " " + figure.unit : std::string("-");
    };
    const std::size_t teDays = Figures::RealChange::TypicalErrorDays(trials);
    std::string text = "Error típico " + inUnit(te) + " (de " + std::to_string(teDays) +
                       (teDays == 1 ? " día" : " días") +
                       " con dos saltos o más, los 3 mejores de cada uno) · cambio mínimo importante " + inUnit(swc) +
                       " (0,2 × DE de " + figure.groupBest + " de " + std::to_string(mejores.size()) + " " +
                       (mejores.size() == 1 ? figure.athlete : figure.athletes) + ")";
    // Each later day is compared with the first testing day, not with the one before it: bests of
    // 30, 32 and 31 cm give +2.00 and then +1.00.
    const double first = series.days().front().best;
    for (auto day = std::next(series.days().begin()); day != series.days().end(); ++day) {
        const double change = day->best - first;
        text += "\n" + Locale::FormatDateTime(day->day, "dd/MM/yy") + ": mejor " + SignedText(change, "0.00") + " " +
                figure.unit +
                (Figures::RealChange::IsReal(change, te, swc) ? " · cambio real" : " · dentro del error");
    }
    target->text = text;
}

void FormProgreso::ShowRepetidos(const std::vector<Models::Entrenamiento>& jumps) {
    const std::vector<Figures::HistorialRepetidos::Prueba> pruebas = Figures::HistorialRepetidos::Of(jumps);
    const Figura elegida = figura();
    std::vector<std::string> labels;
    std::vector<std::optional<double>> values;
    // One point per test rather than per day, so two tests on one day stay apart. A missing power
    // or fatigue index is still added as an empty value, which keeps `values` aligned with
    // `labels`.
    for (const Figures::HistorialRepetidos::Prueba& p : pruebas) {
        labels.push_back(Locale::FormatDateTime(DateTimeExtend::UnixTimestampToDateTime(p.fecha), "dd/MM/yy HH:mm"));
        const Figures::ResultadoRepetidos& r = p.resultado;
        // Mostrar calls this for three figures only, so whatever is neither of the first two is
        // the fatigue index.
        values.push_back(elegida == Figura::RsiMedio           ? std::optional<double>(r.rsiMedio)
                         : elegida == Figura::PotenciaRepetidos ? r.potencia
                                                                : r.fatigaPotencia);
    }
    if (LineChart* target = chart.get()) {
        target->Clear();
        target->axisTitle = FiguraText(elegida) + " por prueba";
        target->emptyText = "Sin pruebas en las fechas elegidas";
        target->SetLabels(std::move(labels));
        target->AddSeries(FiguraText(elegida), kMejor, std::move(values));
    }
    // The text gives all the figures of each test, whichever one the chart shows.
    const std::string lines = TextoRepetidos(jumps);
    AnalysisFormKit::SetText(cambio, lines.empty() ? "Sin pruebas de ese tipo en las fechas elegidas." : lines);
}

void FormProgreso::ShowDropHeights(Platform::Database& db, std::int64_t usuario,
                                   const std::vector<Models::Entrenamiento>& jumps) {
    // Keyed by Fecha, because jumps with the same Fecha share one drop height and a height already
    // found is not looked up again. A Fecha without a stored height gets no entry.
    std::map<std::int64_t, float> caidas;
    for (const Models::Entrenamiento& e : jumps) {
        if (caidas.contains(e.Fecha)) continue;
        if (const std::optional<float> cm = Models::AlturaCaida::De(db, usuario, e.Fecha)) caidas.emplace(e.Fecha, *cm);
    }
    const std::optional<Figures::OptimalDropHeight> pooled = Figures::OptimalDropHeight::Pooled(jumps, caidas);
    const bool rsi = figura() == Figura::CaidaRsi;
    if (LineChart* target = chart.get()) {
        target->Clear();
        target->axisTitle = rsi ? "Mejor RSI (m/s) por altura de caída" : "Mejor altura (cm) por altura de caída";
        target->emptyText = "Sin saltos a dos alturas de caída o más en las fechas elegidas";
        std::vector<std::string> labels;
        std::vector<std::optional<double>> values;
        // Without a pooled result both lists stay empty and the chart falls back on its empty
        // text.
        if (pooled) {
            for (const Figures::OptimalDropHeight::Punto& p : pooled->puntos) {
                const bool optima = p.caidaCm == pooled->optimaCm;
                labels.push_back(Locale::FormatNumber(p.caidaCm, "G") + " cm" + (optima ? " (óptima)" : ""));
                values.emplace_back(rsi ? p.mejorRsi : p.mejorAlturaCm);
            }
        }
        target->SetLabels(std::move(labels));
        target->AddSeries(rsi ? "RSI" : "Altura", rsi ? kMejor : kMedia, std::move(values));
    }
    if (!pooled) {
        AnalysisFormKit::SetText(cambio, "Altura óptima de caída: hacen falta saltos a dos alturas de caída o más.");
        return;
    }
    // The search compares for equality, so it counts on optimaCm being exactly the caidaCm of one
    // of the `puntos`.
    const auto optima = std::find_if(pooled->puntos.begin(), pooled->puntos.end(),
                                     [&](const auto& p) { return p.caidaCm == pooled->optimaCm; });
    std::string text = "En las fechas elegidas: altura óptima de caída " + Locale::FormatNumber(pooled->optimaCm, "G") +
                       " cm (RSI " + Locale::FormatNumber(optima->mejorRsi, "0.00") + " · " +
                       Locale::FormatNumber(optima->mejorAlturaCm, "0.00") + " cm)";
    // The first line pools the whole range; the results worked out separately by Of follow, one
    // per line.
    for (const Figures::OptimalDropHeight& day : Figures::OptimalDropHeight::Of(jumps, caidas)) text += "\n" + day.Text();
    AnalysisFormKit::SetText(cambio, text);
}

void FormProgreso::ShowAsimetria(Platform::Database& db, std::int64_t usuario, const std::string& tipo,
                                 const DayRange& range) {
    RectBox* box = asimetria.get();
    if (box == nullptr) return;
    ScreenObject& holder = box->gameObject();
    const std::string bilateral = Figures::DayAsymmetry::BilateralOf(tipo);
    // Switched both ways, since the same box must reappear when the kind changes back to one with
    // single-leg variants.
    holder.SetActive(!bilateral.empty());
    if (bilateral.empty()) return;
    std::vector<Models::Entrenamiento> jumps;
    // The single-leg kinds are found by name, so these suffixes must match the stored kinds
    // exactly. The rows are appended one kind after another, so `jumps` as a whole need not be in
    // date order.
    for (const std::string& kind : {bilateral, bilateral + " PIERNA IZQUIERDA", bilateral + " PIERNA DERECHA"}) {
        const std::vector<Models::Entrenamiento> deTipo = AnalysisQueries::JumpsOfKind(db, usuario, kind, range);
        jumps.insert(jumps.end(), deTipo.begin(), deTipo.end());
    }
    // Read at each drawing, so a threshold changed in the preferences takes effect the next time
    // Mostrar runs.
    const int umbral = SettingsStore::Current().GetInt(Figures::Asymmetry::UmbralKey,
                                                       static_cast<int>(Figures::Asymmetry::UmbralPorDefecto));
    const std::vector<Figures::DayAsymmetry> days = Figures::DayAsymmetry::Of(jumps, bilateral);
    ScreenObject* titulo = holder.Find("titulo");
    // The heading is created on first use and found by name from then on, so repeated drawings do
    // not add more headings.
    if (titulo == nullptr) titulo = &holder.AddChild("titulo");
    Label* heading = titulo->GetComponent<Label>();
    if (heading == nullptr) heading = &titulo->AddComponent<Label>();
    heading->text = days.empty() ? std::string("Asimetría: ningún día con ambas piernas")
                                 : "Asimetría por día con ambas piernas (naranja: por encima de " +
                                       std::to_string(umbral) + " %)";
    // One label per day; labels left from a longer range are hidden.
    for (std::size_t i = 0;; ++i) {
        // Names start at 1 and are padded to two digits: i = 8 gives "09" and i = 9 gives "10".
        const std::string name = (i < 9 ? "0" : "") + std::to_string(i + 1);
        ScreenObject* line = holder.Find(name);
        if (i >= days.size()) {
            if (line == nullptr) break;
            line->SetActive(false);
            continue;
        }
        if (line == nullptr) {
            line = &holder.AddChild(name);
            line->AddComponent<Label>();
        }
        // A reused label may have been hidden by a shorter range. Its colour is likewise set in
        // both cases below, or an orange from an earlier drawing would remain.
        line->SetActive(true);
        Label& label = *line->GetComponent<Label>();
        label.text = days[i].Text();
        label.color = days[i].asimetria.Marcada(umbral) ? ColorAsimetriaMarcada : kAsimetria;
    }
}

void FormProgreso::ShowBatteries(Platform::Database& db, std::int64_t usuario, const DayRange& range) {
    std::vector<BatteryHistory::Battery> batteries = BatteryHistory::Of(AnalysisQueries::TestJumps(db, usuario, range));
    // Incomplete batteries are removed before anything is built, so the chart and the text cover
    // the same ones and every block has a value to plot.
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
        // The lists are moved into the chart and must not be read after this; `lines` was built
        // separately in the loop for that reason and is still whole for the label.
        target->SetLabels(std::move(labels));
        target->AddSeries("SJ", kSj, std::move(sj));
        target->AddSeries("CMJ", kMedia, std::move(cmj));
        target->AddSeries("ABK", kMejor, std::move(abk));
    }
    AnalysisFormKit::SetText(bateriaTexto, lines.empty() ? "Sin baterías completas en las fechas elegidas." : lines);
}

}  // namespace Quenda::Analysis
