// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "figures/DayRange.h"
#include "records/Entrenamiento.h"
#include "platform/controls/Dropdown.h"
#include "platform/controls/InputField.h"
#include "platform/controls/Label.h"
#include "platform/controls/LineChart.h"
#include "shell/DatabaseComponent.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectHandle.h"
#include "records/Entrenamiento.h"

namespace Quenda::Analysis {

// The progress screen: for one athlete and one jump kind over a range of days, the best and
// the mean height of each testing day as lines (days without jumps are gaps), the change from
// the first testing day to the last, and the athlete's batteries over the same range (block
// bests as lines, the indices per battery as text). It reads only that athlete's rows.
class FormProgreso : public Platform::Component {
public:
    // When unset, the screen's DatabaseComponent.
    Platform::ObjectHandle<DatabaseComponent> dbManager;
    Platform::ObjectHandle<Platform::Dropdown> listaDropdown;
    Platform::ObjectHandle<Platform::Dropdown> usuarioDropdown;
    Platform::ObjectHandle<Platform::Dropdown> saltoDropdown;
    Platform::ObjectHandle<Platform::InputField> desde;
    Platform::ObjectHandle<Platform::InputField> hasta;
    Platform::ObjectHandle<Platform::LineChart> chart;
    Platform::ObjectHandle<Platform::Label> cambio;
    // Each day's change of the best height from the first day, marked "cambio real" only when it
    // exceeds both the athlete's typical error and the group's smallest worthwhile change, with
    // the figures it used (docs/FIGURES.md).
    Platform::ObjectHandle<Platform::Label> cambioReal;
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
    // Reads the range and draws both views; a range that cannot be read, or no athlete,
    // is said on "mensaje" and draws nothing.
    void Mostrar();

    std::int64_t usuarioId() const;
    static std::string SignedText(double value, const char* pattern);

protected:
    void Start() override;

private:
    Platform::Database* Database();
    void ShowDays(Platform::Database& db, std::int64_t usuario, const std::string& tipo, const Figures::DayRange& range);
    void ShowRealChange(Platform::Database& db, std::int64_t usuario, const std::string& tipo, const Figures::DayRange& range,
                        const std::vector<Models::Entrenamiento>& jumps);
    void ShowBatteries(Platform::Database& db, std::int64_t usuario, const Figures::DayRange& range);

    std::vector<std::int64_t> _listaIds;
    std::vector<std::int64_t> _usuarioIds;  // 0 first, for "SELECCIONAR"
};

}  // namespace Quenda::Analysis
