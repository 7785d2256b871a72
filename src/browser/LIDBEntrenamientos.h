// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "browser/LIDataBase.h"
#include "lists/LIEntrenamientos.h"
#include "platform/controls/Label.h"
#include "platform/locale/DateTime.h"
#include "platform/runtime/ObjectHandle.h"

namespace Quenda {

// The saved runs of the athlete chosen under "Usuario", of the kind chosen on the start screen
// ("tipo_entrenamiento" "test" or not), on the days chosen under "Dias", in ascending time.
// A row stands for the jumps sharing one Fecha; its ID is the first jump's and its name reads
// "05/03/2024 15:42 (6)(TEST)". Open shows the selected run's jumps on the same screen.
class LIDBEntrenamientos : public LIDataBase {
public:
    // The local date-and-time pattern of a saved run's label.
    static constexpr const char* LabelPattern = "dd/MM/yyyy HH:mm";

    Platform::ObjectHandle<LIEntrenamientos> lientrenamientos;
    Platform::ObjectHandle<Platform::Label> uiFecha;
    Platform::ObjectHandle<Platform::Label> uiInformacionExtra;
    // The best power estimate of each kind of the opened run, from the athlete's weight now.
    Platform::ObjectHandle<Platform::Label> uiPotencia;
    // For a drop-jump run: "Altura de caída: 40 cm", or "Altura de caída: -" when none was stored;
    // empty for the other kinds.
    Platform::ObjectHandle<Platform::Label> uiAlturaCaida;

    void LoadFromDataBase() override;
    // Adds the selected run's jumps, in Secuencia order, to lientrenamientos; shows the run's
    // label and its test result or take-off. screenName is not used.
    void Open(const std::string& screenName) override;

    // The days of a "Dias" value: decimal seconds joined by "|", each the day's 00:00 clock
    // reading counted as if it were UTC, so each reads back as the day it was chosen as in
    // every zone. An empty value gives no day; a piece that is not a decimal integer is
    // skipped (logged).
    static std::vector<Platform::DateTime> ParseDias(const std::string& dias);
};

}  // namespace Quenda
