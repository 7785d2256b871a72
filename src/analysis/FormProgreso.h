// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "figures/DayRange.h"
#include "figures/ProgressSeries.h"
#include "records/Entrenamiento.h"
#include "platform/controls/Dropdown.h"
#include "platform/controls/InputField.h"
#include "platform/controls/Label.h"
#include "platform/controls/LineChart.h"
#include "platform/controls/RectBox.h"
#include "shell/DatabaseComponent.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectHandle.h"
#include "records/GlobalConfiguration.h"

namespace Quenda::Analysis {

// The progress screen: for one athlete and one jump kind over a range of days, the chosen
// figure of each testing day as lines (the best and the mean height or power estimate; days
// without jumps are gaps), the change from the first testing day to the last, a repeated-jump
// kind's tests, a drop-jump kind's figures by drop height, the left–right asymmetry of each day
// with both legs, and the athlete's batteries over the same range (block bests as lines, the
// indices per battery as text). It reads only that athlete's rows, and the group's for the
// smallest worthwhile change.
class FormProgreso : public Platform::Component {
public:
    // What the chart shows; the kind decides which are offered.
    enum class Figura { Altura, Potencia, RsiMedio, PotenciaRepetidos, Fatiga, CaidaRsi, CaidaAltura };
    // In the order offered: the height first, then the power estimate for the kinds without
    // contact, the figures by drop height for the drop-jump kinds; a repeated-jump kind offers
    // its tests' mean RSI, power and fatigue index.
    static std::vector<Figura> FigurasDe(const Configuration::GlobalConfiguration::SaltoOpcion& salto);
    // "Altura (cm)", "Potencia pico Sayers (W/kg)" and so on, as the choice lists them.
    static std::string FiguraText(Figura figura);
    // The orange of a day whose asymmetry is above the threshold of the preferences.
    static constexpr Platform::Color ColorAsimetriaMarcada{0.90f, 0.50f, 0.0f, 1.0f};

    // When unset, the screen's DatabaseComponent.
    Platform::ObjectHandle<DatabaseComponent> dbManager;
    Platform::ObjectHandle<Platform::Dropdown> listaDropdown;
    Platform::ObjectHandle<Platform::Dropdown> usuarioDropdown;
    Platform::ObjectHandle<Platform::Dropdown> saltoDropdown;
    Platform::ObjectHandle<Platform::Dropdown> figuraDropdown;
    Platform::ObjectHandle<Platform::InputField> desde;
    Platform::ObjectHandle<Platform::InputField> hasta;
    Platform::ObjectHandle<Platform::LineChart> chart;
    Platform::ObjectHandle<Platform::Label> cambio;
    // Each day's change of the best height from the first day, marked "cambio real" only when it
    // exceeds both the athlete's typical error and the group's smallest worthwhile change, with
    // the figures it used (docs/FIGURES.md).
    Platform::ObjectHandle<Platform::Label> cambioReal;
    // A heading label "titulo", then one label per day with both legs ("01", "02", …), orange
    // above the threshold; hidden for the kinds without single-leg variants.
    Platform::ObjectHandle<Platform::RectBox> asimetria;
    Platform::ObjectHandle<Platform::LineChart> bateriaChart;
    Platform::ObjectHandle<Platform::Label> bateriaTexto;
    Platform::ObjectHandle<Platform::Label> mensaje;

    // One line per repeated-jump test among the rows, oldest first: its date, mean RSI, Bosco
    // power and fatigue index (and RSI 10/5 for a 10-jump test).
    static std::string TextoRepetidos(const std::vector<Models::Entrenamiento>& jumps);

    // Fills the athlete choice with the group's athletes ("SELECCIONAR" first).
    void PickLista(int index);
    // The coach's choices here are remembered for every recording and figures screen.
    void ElegirLista(int index);
    void ElegirUsuario();
    // Offers the figures of the chosen kind, the height first.
    void ElegirSalto();
    Figura figura() const;
    // Draws the chosen figure again once the screen shows a range.
    void ElegirFigura();
    // Reads the range and draws both views; a range that cannot be read, or no athlete,
    // is said on "mensaje" and draws nothing.
    void Mostrar();

    std::int64_t usuarioId() const;
    static std::string SignedText(double value, const char* pattern);

protected:
    void Start() override;

private:
    Platform::Database* Database();
    const Configuration::GlobalConfiguration::SaltoOpcion& Salto() const;
    // How a figure of the days is worked out, labelled and compared across the group.
    struct DayFigure;
    void ShowDays(Platform::Database& db, std::int64_t usuario, const std::string& tipo, const Figures::DayRange& range,
                  const DayFigure& figure);
    void ShowRealChange(Platform::Database& db, std::int64_t usuario, const std::string& tipo, const Figures::DayRange& range,
                        const std::vector<Models::Entrenamiento>& jumps, const Figures::ProgressSeries& series,
                        const DayFigure& figure);
    void ShowPower(Platform::Database& db, std::int64_t usuario, const std::string& tipo, const Figures::DayRange& range);
    void ShowRepetidos(const std::vector<Models::Entrenamiento>& jumps);
    void ShowDropHeights(Platform::Database& db, std::int64_t usuario, const std::vector<Models::Entrenamiento>& jumps);
    void ShowAsimetria(Platform::Database& db, std::int64_t usuario, const std::string& tipo, const Figures::DayRange& range);
    void ShowBatteries(Platform::Database& db, std::int64_t usuario, const Figures::DayRange& range);

    std::vector<std::int64_t> _listaIds;
    std::vector<std::int64_t> _usuarioIds;  // 0 first, for "SELECCIONAR"
    std::vector<Figura> _figuras{Figura::Altura};  // as offered on figuraDropdown
    bool _mostrado = false;
};

}  // namespace Quenda::Analysis
