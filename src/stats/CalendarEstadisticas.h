// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "lists/SpreadPanel.h"
#include "figures/Asymmetry.h"
#include "figures/HistorialRepetidos.h"
#include "platform/controls/Dropdown.h"
#include "platform/controls/Label.h"
#include "shell/DatabaseComponent.h"
#include "platform/locale/DateTime.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/ObjectHandle.h"
#include "platform/runtime/ScreenObject.h"
#include "records/Entrenamiento.h"
#include "stats/Calendar.h"
#include "stats/DayOfCalendar.h"
#include "stats/FormChart.h"
#include "stats/FormEstadisticas.h"

namespace Quenda {

// The statistics screen: the chosen athlete's jumps of one kind within a range of days,
// counted and averaged, and charted per saved run.
class CalendarEstadisticas : public Platform::Component {
public:
    using PickEvent = Platform::Event<const std::string&>;
    // The calendar's message while no athlete is chosen.
    static constexpr const char* SinDeportista = "Elija un deportista";

    CalendarEstadisticas();

    // When unset, the screen's DatabaseComponent.
    Platform::ObjectHandle<DatabaseComponent> dbManager;
    Platform::ObjectHandle<Extra::Calendar> calendar;
    std::vector<Platform::ObjectHandle<Platform::Label>> userLabels;
    // The kind picker; it opens on the kind last chosen, here or at the mat.
    Platform::ObjectHandle<Platform::Dropdown> saltoDropdown;
    Platform::ObjectHandle<FormEstadisticas> modalSuccess;
    Platform::ObjectHandle<Platform::ScreenObject> modalError;
    Platform::ObjectHandle<FormChart> formChart;
    // The spread of the matching jumps, beside their means.
    Platform::ObjectHandle<SpreadPanel> dispersion;
    // For CMJ, drop jump and their single-leg kinds: each day of the range with both legs, its
    // left-right asymmetry of the best heights and bilateral deficit; in orange when a day is
    // above the threshold stored under UmbralAsimetria (per cent).
    Platform::ObjectHandle<Platform::Label> asimetria;
    static constexpr const char* UmbralAsimetria = Figures::Asymmetry::UmbralKey;
    static constexpr const char* SinAmbasPiernas = "Asimetría: ningún día con ambas piernas";
    static constexpr Platform::Color ColorAsimetria{0.0f, 0.0f, 0.0f, 1.0f};
    // For the kinds that take a drop height: each day of the range with jumps at two drop heights
    // or more, the best RSI and height at each and the drop height with the best RSI.
    Platform::ObjectHandle<Platform::Label> alturaOptima;
    static constexpr const char* SinAlturas = "Altura óptima de caída: ningún día con dos alturas de caída";
    static constexpr Platform::Color ColorAsimetriaMarcada{0.90f, 0.50f, 0.0f, 1.0f};

    // For the repeated-jump kinds: the block of the tests of the range (shown for those kinds
    // only, in place of the jump means `cifras`), the test picker, and the chosen test's figures
    // in two columns; the chart shows that test's fatigue windows.
    Platform::ObjectHandle<Platform::ScreenObject> repetidos;
    Platform::ObjectHandle<Platform::ScreenObject> cifras;
    Platform::ObjectHandle<Platform::Dropdown> pruebaDropdown;
    std::array<Platform::ObjectHandle<Platform::Label>, 2> resultadoPrueba;
    static constexpr const char* SinPruebas = "Ninguna prueba de saltos repetidos con su final guardado";

    std::vector<Models::Entrenamiento> entrenamientos;
    Models::Entrenamiento entrenamientoPromedio;

    // Raised with the start and the end of the range as "dd/MM/yyyy", and the kind's name.
    PickEvent onPickDesde;
    PickEvent onPickHasta;
    PickEvent onPickSalto;

    // true: the next picked day is the start of the range; false: its end.
    void SetFecha(bool isDesde);
    // The calendar's day notification. A start after the end moves the end to the same day,
    // an end before the start moves the start, so the range is never inverted.
    void SelectFecha(Extra::DayOfCalendar& day, bool b);
    // An index into the jump catalogue.
    void PickSalto(int index);
    // Shows the result panel with the count, the means and the chart, or the error panel
    // when no jump matches.
    void GetEstadisticas();
    // An index into the tests of the last computation: shows its figures and fatigue chart.
    void PickPrueba(int index);
    // The tests of the last computation of a repeated-jump kind, oldest first, and the one shown.
    const std::vector<Figures::HistorialRepetidos::Prueba>& pruebas() const { return _pruebas; }
    int prueba() const { return _prueba; }
    // Stores the calendar's selected days under "Dias" and goes to the named screen.
    void Open(const std::string& screenName);

    std::int64_t userID() const { return _userID; }
    const std::string& saltoSelect() const { return _saltoSelect; }
    const Platform::DateTime& desde() const { return _desdeDT; }
    const Platform::DateTime& hasta() const { return _hastaDT; }

protected:
    void Start() override;

private:
    // False when the athlete named by "Usuario" is not stored.
    bool SetUserName();
    void InitCalendar();
    Platform::Database* Database();
    void RaiseDesde();
    void RaiseHasta();
    void ShowAsimetria(Platform::Database& db);
    void ShowAlturaOptima(Platform::Database& db);
    // Fills the tests' block; false when the kind is not a repeated-jump kind.
    bool ShowRepetidos();

    std::int64_t _userID = 0;
    float _peso = 0;  // the athlete's weight as stored now, for the power estimate
    std::string _saltoSelect;
    std::vector<Figures::HistorialRepetidos::Prueba> _pruebas;
    int _prueba = -1;
    bool _isDesde = false;
    Platform::DateTime _desdeDT;
    Platform::DateTime _hastaDT;
};

}  // namespace Quenda
