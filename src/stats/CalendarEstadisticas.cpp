// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/CalendarEstadisticas.h"

#include <algorithm>
#include <map>
#include <optional>

#include "figures/DayAsymmetry.h"
#include "figures/OptimalDropHeight.h"
#include "figures/PruebaGuardada.h"
#include "platform/locale/Clock.h"
#include "platform/locale/Locale.h"
#include "platform/locale/TimeZone.h"
#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/settings/SettingsStore.h"
#include "records/AlturaCaida.h"
#include "records/Consultas.h"
#include "records/DateTimeExtend.h"
#include "records/GlobalConfiguration.h"
#include "records/Usuario.h"
#include "shell/EleccionRecordada.h"
#include "stats/DiasText.h"

namespace Quenda {

using namespace Platform;
using Configuration::GlobalConfiguration;
using Models::Entrenamiento;
using Models::Usuario;

namespace {

// Turns a kind of jump and a range of days into the figures of the statistics screen. Day
// notifications from the calendar move the range and PickSalto sets the kind, but neither
// recomputes: GetEstadisticas does, reading the matching jumps into `entrenamientos` and passing
// them to the means, the spread and the chart. For a repeated-jump kind ShowRepetidos then puts
// the fatigue windows of one test in the chart, and PickPrueba can change that test without
// another query. The athlete and the weight are set once, by Start, before any of this.
constexpr const char* FormatoFecha = "dd/MM/yyyy";

DateTime StartOfDay(const DateTime& day) { return day.Date(); }

// Works to the whole second: a range of one day runs from 00:00:00 to 23:59:59 of the same date,
// so its end is later than its start and SelectFecha does not take it for inverted.
DateTime EndOfDay(const DateTime& day) {
    const DateTime date = day.Date();
    return DateTime(date.year, date.month, date.day, 23, 59, 59);
}

DateTime Today() { return TimeZone::ToLocal(Clock::NowUtcSeconds()); }

}  // namespace

// Kind and range have usable values even before Start runs. front() needs a catalogue with at
// least one kind.
CalendarEstadisticas::CalendarEstadisticas()
    : _saltoSelect(GlobalConfiguration::Saltos().front().name),
      _desdeDT(StartOfDay(Today())),
      _hastaDT(EndOfDay(Today())) {}

Database* CalendarEstadisticas::Database() {
    if (!dbManager) dbManager = ObjectHandle<DatabaseComponent>(Runtime::Instance().root().GetComponentInChildren<DatabaseComponent>(true));
    if (!dbManager) {
        Log::Error("Estadísticas: la pantalla no tiene base de datos");
        return nullptr;
    }
    return &dbManager->database();
}

void CalendarEstadisticas::Start() {
    Platform::Database* db = Database();
    if (db == nullptr) return;
    db->ensureTable<Entrenamiento>();

    SettingsStore& settings = SettingsStore::Current();
    const auto& saltos = GlobalConfiguration::Saltos();
    const std::string recordado = EleccionRecordada::Salto();
    const auto kind = std::find_if(saltos.begin(), saltos.end(), [&recordado](const auto& s) { return s.name == recordado; });
    // A remembered name that is no longer in the catalogue falls back to the first kind, and the
    // picker is then left as it stands.
    _saltoSelect = kind != saltos.end() ? kind->name : saltos.front().name;
    // The position in the catalogue is used as the picker's index, so the picker's options must be
    // in catalogue order. No notification is sent, because nothing was picked.
    if (kind != saltos.end() && saltoDropdown) saltoDropdown->SetValueWithoutNotify(static_cast<int>(kind - saltos.begin()));
    if (settings.HasKey("Usuario")) {
        // Set before SetUserName, which looks the athlete up by this field.
        _userID = settings.GetInt64("Usuario");
        if (SetUserName()) {
            InitCalendar();
            return;
        }
        // An athlete deleted after being chosen: the screen behaves as with no athlete.
        Log::Warning("Estadísticas: el deportista " + std::to_string(_userID) + " no existe");
        // Back to the value held when no athlete is chosen, so that userID() and later queries do
        // not use the missing one.
        _userID = 0;
    }
    if (calendar) calendar->ShowWithoutSubject(SinDeportista);
}

bool CalendarEstadisticas::SetUserName() {
    Platform::Database* db = Database();
    // A missing database also gives false, and Start then takes the same path as for an athlete
    // who is not stored.
    if (db == nullptr) return false;
    const std::optional<Usuario> found = Models::Consultas::UsuarioPorID(*db, _userID);
    if (!found) return false;
    // This copy serves the spread and the repeated-jump tests from here on; a value of 0 is
    // treated as unknown in ShowRepetidos.
    _peso = found->Peso;
    const std::string nombre = found->Apellido + ", " + found->Nombre;
    for (const auto& label : userLabels) {
        if (Label* target = label.get()) target->text = nombre;
    }
    return true;
}

void CalendarEstadisticas::InitCalendar() {
    // Read once, so that both ends of the range and the shown month agree even when midnight
    // passes in between.
    const DateTime today = Today();
    _desdeDT = StartOfDay(today);
    _hastaDT = EndOfDay(today);
    if (calendar) {
        // Set before SetMonth, so that the month shown there is already marked from this source.
        // The athlete is read through the handle at each call, and the empty option passes no
        // choice between test and training, where the training calendar passes one.
        calendar->funcGetDateTimes = [handle = ObjectHandle<CalendarEstadisticas>(this)](const DateTime& first,
                                                                                         const DateTime& end) {
            CalendarEstadisticas* self = handle.get();
            Platform::Database* db = self != nullptr ? self->Database() : nullptr;
            if (db == nullptr) return std::vector<DateTime>();
            return Models::Consultas::FechasConSaltos(*db, self->_userID, std::nullopt, first, end);
        };
        calendar->SetMonth(today.month, today.year);
    } else {
        Log::Error("Estadísticas: falta el calendario");
    }
    // Both texts are sent even without a calendar, so listeners start with today's range.
    RaiseDesde();
    RaiseHasta();
}

void CalendarEstadisticas::SetFecha(bool isDesde) { _isDesde = isDesde; }

void CalendarEstadisticas::SelectFecha(Extra::DayOfCalendar& day, bool b) {
    // Switching a day off is notified too; it leaves the range as it is.
    if (!b) return;
    if (_isDesde) {
        _desdeDT = StartOfDay(day.dateTime());
        RaiseDesde();
        // With a range of 10 to 12 March, picking the 15th as the start moves the end to the 15th
        // at 23:59:59. The second event is raised only when the other end has moved.
        if (_desdeDT > _hastaDT) {
            _hastaDT = EndOfDay(_desdeDT);
            RaiseHasta();
        }
    } else {
        _hastaDT = EndOfDay(day.dateTime());
        RaiseHasta();
        // The mirror case: with a range of 10 to 12 March, picking the 8th as the end moves the
        // start to the 8th at 00:00.
        if (_hastaDT < _desdeDT) {
            _desdeDT = StartOfDay(_hastaDT);
            RaiseDesde();
        }
    }
}

void CalendarEstadisticas::PickSalto(int index) {
    const auto& saltos = GlobalConfiguration::Saltos();
    if (index < 0 || index >= static_cast<int>(saltos.size())) {
        Log::Warning("Estadísticas: tipo de salto fuera del catálogo: " + std::to_string(index));
        return;
    }
    _saltoSelect = saltos[static_cast<std::size_t>(index)].name;
    // Remembered by name, not by index, so Start can find its position again if the catalogue's
    // order changes.
    EleccionRecordada::RecordarSalto(_saltoSelect);
    onPickSalto.Emit(_saltoSelect);
}

void CalendarEstadisticas::GetEstadisticas() {
    // Emptied first, so that a missing database ends at the error panel and not with the jumps of
    // the previous computation.
    entrenamientos.clear();
    if (Platform::Database* db = Database()) {
        entrenamientos = Models::Consultas::SaltosDeTipo(*db, _userID, _saltoSelect, _desdeDT, _hastaDT);
    }

    if (entrenamientos.empty()) {
        if (modalError) modalError->SetActive(true);
        return;
    }

    // At least one jump from here on, so the divisions by the count are never by zero.
    const int n = static_cast<int>(entrenamientos.size());
    entrenamientoPromedio = Entrenamiento();
    // Contact and Q are means over the jumps that have a contact time, as in the spread table:
    // a jump without contact has no contact figure, not a zero one.
    int conContacto = 0;
    for (const Entrenamiento& e : entrenamientos) {
        entrenamientoPromedio.Altura += e.Altura;
        entrenamientoPromedio.Velocidad += e.Velocidad;
        entrenamientoPromedio.TiempoTotal += e.TiempoTotal;
        entrenamientoPromedio.TiempoVuelo += e.TiempoVuelo;
        if (e.ContactoEnFiguras()) {
            entrenamientoPromedio.TiempoContacto += e.TiempoContacto;
            entrenamientoPromedio.Q += e.Q;
            ++conContacto;
        }
    }
    const float count = static_cast<float>(n);
    entrenamientoPromedio.Altura /= count;
    entrenamientoPromedio.Velocidad /= count;
    entrenamientoPromedio.TiempoTotal /= count;
    entrenamientoPromedio.TiempoVuelo /= count;
    // Contact times of 200 and 300 beside one jump without contact give 500 / 2 = 250, not 500 /
    // 3. With no contact time at all the division is skipped and both fields keep the value of a
    // new Entrenamiento.
    if (conContacto > 0) {
        entrenamientoPromedio.TiempoContacto /= static_cast<float>(conContacto);
        entrenamientoPromedio.Q /= static_cast<float>(conContacto);
    }

    if (modalSuccess) {
        modalSuccess->SetEstadistica(n, entrenamientoPromedio);
    }
    if (dispersion) dispersion->Show(entrenamientos, _peso);
    if (Platform::Database* db = Database()) {
        ShowAsimetria(*db);
        ShowAlturaOptima(*db);
    }
    // Must come before ShowRepetidos: SetPromedios turns the chart's fatigue mode off, and
    // PickPrueba, called from there, turns it on again. In the reverse order the fatigue windows
    // would be lost.
    if (formChart) formChart->SetPromedios(entrenamientos);
    const bool repetido = ShowRepetidos();
    if (ScreenObject* block = repetidos.get()) block->SetActive(repetido);
    if (ScreenObject* means = cifras.get()) means->SetActive(!repetido);
    // Shown last, when its contents are filled in; a chart inside the panel draws from them in its
    // OnEnable.
    if (modalSuccess) modalSuccess->gameObject().SetActive(true);
}

bool CalendarEstadisticas::ShowRepetidos() {
    // Reset before the kind is checked, so for any other kind pruebas() is empty and prueba() is
    // -1.
    _pruebas.clear();
    _prueba = -1;
    if (!GlobalConfiguration::Of(_saltoSelect).repetido) return false;
    // Left empty when no weight is stored, so that 0 is not passed on as a real weight.
    std::optional<double> peso;
    if (_peso > 0.0f) peso = _peso;
    _pruebas = Figures::HistorialRepetidos::Of(entrenamientos, peso);
    std::vector<std::string> nombres;
    nombres.reserve(_pruebas.size());
    // The names keep the order of `_pruebas`, which makes the picker's index valid for PickPrueba.
    for (const Figures::HistorialRepetidos::Prueba& p : _pruebas) {
        const DateTime local = DateTimeExtend::UnixTimestampToDateTime(p.fecha);
        nombres.push_back(Locale::FormatDateTime(local, "dd/MM/yy HH:mm:ss") + " · " + p.fin.Texto());
    }
    if (Dropdown* picker = pruebaDropdown.get()) {
        picker->ClearOptions();
        picker->AddOptions(nombres);
        // The picker's line, caption included, goes when there is no test to pick.
        ScreenObject* line = picker->gameObject().parent();
        (line != nullptr ? *line : picker->gameObject()).SetActive(!_pruebas.empty());
    }
    // Still true: the kind alone decides which block is shown. The block then holds just the
    // message, and the chart keeps the heights set by SetPromedios.
    if (_pruebas.empty()) {
        if (Label* left = resultadoPrueba[0].get()) left->text = SinPruebas;
        if (Label* right = resultadoPrueba[1].get()) right->text.clear();
        return true;
    }
    // The latest test first: the one the coach most likely looks for.
    PickPrueba(static_cast<int>(_pruebas.size()) - 1);
    return true;
}

void CalendarEstadisticas::PickPrueba(int index) {
    if (index < 0 || index >= static_cast<int>(_pruebas.size())) return;
    _prueba = index;
    // Without the notification, so that setting the picker cannot lead back into this method.
    if (Dropdown* picker = pruebaDropdown.get()) picker->SetValueWithoutNotify(index);
    const Figures::HistorialRepetidos::Prueba& p = _pruebas[static_cast<std::size_t>(index)];
    // The saved run's text, its lines split into two columns so the chart keeps its room.
    const std::string texto = Figures::PruebaGuardada::Texto(p.resultado);
    std::vector<std::string> lineas;
    // For "A\nB" the passes start at 0 and 2, and the next start, 4, is past the size of 3 and
    // ends the loop. On the last line find gives npos, which min cuts to the size. An empty text
    // gives one empty line, so `lineas` is never empty.
    for (std::size_t start = 0; start <= texto.size();) {
        const std::size_t end = std::min(texto.find('\n', start), texto.size());
        lineas.push_back(texto.substr(start, end - start));
        start = end + 1;
    }
    // Rounded up, so the left column takes the odd line: 7 lines split into 4 and 3.
    const std::size_t mitad = (lineas.size() + 1) / 2;
    for (std::size_t column = 0; column < resultadoPrueba.size(); ++column) {
        Label* label = resultadoPrueba[column].get();
        if (label == nullptr) continue;
        std::string text;
        for (std::size_t i = column == 0 ? 0 : mitad; i < (column == 0 ? mitad : lineas.size()); ++i) {
            text += (text.empty() ? "" : "\n") + lineas[i];
        }
        label->text = text;
    }
    if (FormChart* chart = formChart.get()) {
        // Names and windows are read with the same index, so there must be no more names than
        // entries in `ventanas`.
        const std::vector<std::string> nombres = Figures::PruebaGuardada::Ventanas(p.resultado, p.fin.modo);
        std::vector<FormChart::Tramo> tramos;
        tramos.reserve(nombres.size());
        for (std::size_t i = 0; i < nombres.size(); ++i) {
            tramos.push_back({nombres[i], p.resultado.ventanas[i].altura, p.resultado.ventanas[i].potencia});
        }
        chart->SetFatiga(std::move(tramos), p.fin.modo == Figures::FinPrueba::Modo::Tiempo
                                                 ? "Fatiga: altura media (cm) y potencia (W/kg) cada 5 s"
                                                 : "Fatiga: altura media (cm) y potencia (W/kg) por quinto");
    }
}

void CalendarEstadisticas::ShowAsimetria(Platform::Database& db) {
    Label* label = asimetria.get();
    if (label == nullptr) return;
    const std::string bilateral = Figures::DayAsymmetry::BilateralOf(_saltoSelect);
    // Hidden for a kind without a bilateral name, so the text of an earlier kind does not stay on
    // view.
    label->gameObject().SetActive(!bilateral.empty());
    if (bilateral.empty()) return;
    std::vector<Entrenamiento> jumps;
    // A bilateral name of "CMJ" reads "CMJ", "CMJ PIERNA IZQUIERDA" and "CMJ PIERNA DERECHA". They
    // are queried here because `entrenamientos` holds only the chosen kind.
    for (const std::string& tipo : {bilateral, bilateral + " PIERNA IZQUIERDA", bilateral + " PIERNA DERECHA"}) {
        const std::vector<Entrenamiento> deTipo = Models::Consultas::SaltosDeTipo(db, _userID, tipo, _desdeDT, _hastaDT);
        jumps.insert(jumps.end(), deTipo.begin(), deTipo.end());
    }
    // Read at each computation, so a changed threshold counts from the next one. It is a whole
    // number, and the default is cut to one as well.
    const double umbral = SettingsStore::Current().GetInt(UmbralAsimetria, static_cast<int>(Figures::Asymmetry::UmbralPorDefecto));
    std::string text;
    bool marcada = false;
    for (const Figures::DayAsymmetry& day : Figures::DayAsymmetry::Of(jumps, bilateral)) {
        text += (text.empty() ? "" : "\n") + day.Text();
        // The label has a single colour, so one day above the threshold colours the text of all
        // the days.
        marcada = marcada || day.asimetria.Marcada(umbral);
    }
    label->text = text.empty() ? SinAmbasPiernas : text;
    label->color = marcada ? ColorAsimetriaMarcada : ColorAsimetria;
}

void CalendarEstadisticas::ShowAlturaOptima(Platform::Database& db) {
    Label* label = alturaOptima.get();
    if (label == nullptr) return;
    const bool takesHeight = GlobalConfiguration::Of(_saltoSelect).llevaAltura;
    label->gameObject().SetActive(takesHeight);
    if (!takesHeight) return;
    std::map<std::int64_t, float> caidas;
    for (const Entrenamiento& e : entrenamientos) {
        // Jumps of one run share their Fecha, so a height already found is not queried again. A
        // run without a stored height gets no entry in the map, not a zero.
        if (caidas.contains(e.Fecha)) continue;
        if (const std::optional<float> cm = Models::AlturaCaida::De(db, _userID, e.Fecha)) caidas.emplace(e.Fecha, *cm);
    }
    std::string text;
    for (const Figures::OptimalDropHeight& day : Figures::OptimalDropHeight::Of(entrenamientos, caidas)) {
        text += (text.empty() ? "" : "\n") + day.Text();
    }
    label->text = text.empty() ? SinAlturas : text;
}

void CalendarEstadisticas::Open(const std::string& screenName) {
    const std::vector<DateTime> none;
    // The text must be stored before the screen changes; without a calendar it is that of an empty
    // list.
    SettingsStore::Current().SetString("Dias", DiasText::Join(calendar ? calendar->diasSeleccionados() : none));
    Runtime::Instance().LoadScreen(screenName);
}

void CalendarEstadisticas::RaiseDesde() { onPickDesde.Emit(Locale::FormatDateTime(_desdeDT, FormatoFecha)); }

void CalendarEstadisticas::RaiseHasta() { onPickHasta.Emit(Locale::FormatDateTime(_hastaDT, FormatoFecha)); }

}  // namespace Quenda
