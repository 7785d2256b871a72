// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "figures/FinPrueba.h"
#include "figures/ResultadoRepetidos.h"
#include "platform/controls/BarChart.h"
#include "platform/controls/Button.h"
#include "platform/controls/Dropdown.h"
#include "platform/controls/Label.h"
#include "platform/controls/Slider.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectHandle.h"
#include "platform/runtime/ScreenObject.h"
#include "recording/RepetidosEngine.h"

namespace Quenda {

// What the repeated-jump screen adds to a recording screen's feedback: the chosen end (a
// preset or a free value), the time or jumps left in large type, the last rebound's RSI and
// height, the running mean RSI and count, the first row's contact shown as "-", and at the
// end the test's results with the fatigue chart; a test with a deleted rebound says it is not
// whole and offers to repeat it.
class RepetidosFeedback : public Platform::Component {
public:
    // The presets of the end, in the order of finDropdown's options.
    struct Preset {
        const char* texto;
        Figures::FinPrueba::Modo modo;
        int valor;  // 0 for a free value, taken from finSlider
    };
    static constexpr Preset Presets[] = {
        {"15 s", Figures::FinPrueba::Modo::Tiempo, 15},
        {"30 s", Figures::FinPrueba::Modo::Tiempo, 30},
        {"60 s", Figures::FinPrueba::Modo::Tiempo, 60},
        {"Tiempo libre (5–120 s)", Figures::FinPrueba::Modo::Tiempo, 0},
        {"10/5 (10 saltos)", Figures::FinPrueba::Modo::Cantidad, 10},
        {"Saltos libres (5–50)", Figures::FinPrueba::Modo::Cantidad, 0},
    };
    static constexpr const char* IncompletoTexto =
        "Prueba incompleta: se borró un rebote. Puede guardarla así o repetir la prueba";

    Platform::ObjectHandle<RepetidosEngine> engine;
    Platform::ObjectHandle<Platform::Dropdown> finDropdown;
    Platform::ObjectHandle<Platform::Slider> finSlider;
    Platform::ObjectHandle<Platform::Label> finText;
    Platform::ObjectHandle<Platform::Label> uiRestante;
    Platform::ObjectHandle<Platform::Label> uiUltimoRebote;
    Platform::ObjectHandle<Platform::Label> uiMedia;
    Platform::ObjectHandle<Platform::Label> uiResultado;
    Platform::ObjectHandle<Platform::Label> uiIncompleto;
    Platform::ObjectHandle<Platform::Button> btnRepetir;
    Platform::ObjectHandle<Platform::BarChart> chart;
    Platform::ObjectHandle<Platform::ScreenObject> resultados;
    // The rows' container: its row "01" shows no contact.
    Platform::ObjectHandle<Platform::ScreenObject> rows;

    // The end the form shows now.
    Figures::FinPrueba FinElegido() const;
    // A preset was chosen: the free value's slider shows for the free presets only.
    void OnFinChanged(int value);

    static std::string RestanteTexto(const Figures::FinPrueba& fin, double restante);

protected:
    void Update() override;

private:
    void RefreshResultados();
    std::int64_t _measuredShown = -1;
    std::size_t _rowsShown = 0;
    bool _terminadaShown = false;
};

}  // namespace Quenda
