// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/controls/BarAnimation.h"
#include "platform/controls/BarChart.h"
#include "platform/controls/BarMaterial.h"
#include "platform/controls/Color.h"
#include "platform/controls/Label.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectHandle.h"
#include "platform/runtime/ScreenObject.h"
#include "records/Entrenamiento.h"

namespace Quenda {

// The chart of the statistics: one bar per saved run, its height the mean (or, switched, the
// best) height of the run's jumps that matched; for a repeated-jump test, its fatigue windows
// instead, each with its mean height and power. Drawn, with the bars growing from zero, each
// time its panel is shown or the value is switched.
class FormChart : public Platform::Component {
public:
    static constexpr const char* Grupo = "Altura";
    static constexpr const char* GrupoPotencia = "Potencia (W/kg)";
    enum class Valor { Media, Mejor };
    // One fatigue window of a repeated-jump test: its name, mean height (cm) and power (W/kg).
    struct Tramo {
        std::string nombre;
        double altura = 0.0;
        double potencia = 0.0;
    };

    Platform::ObjectHandle<Platform::BarChart> chart;
    Platform::Color barMaterial = {0.20f, 0.45f, 0.80f, 1.0f};
    Platform::Color hoverColor = {0.35f, 0.60f, 0.95f, 1.0f};
    Platform::Color selectedColor = {0.95f, 0.60f, 0.15f, 1.0f};
    // The animation on the chart's object, found when the component is created.
    Platform::ObjectHandle<Platform::BarAnimation> barAnim;

    // The matching jumps in table order; consecutive jumps with one Fecha form one run.
    void SetPromedios(const std::vector<Models::Entrenamiento>& entrenamientos);
    // Replaces the chart's bars with the runs' means (labelled "dd/MM/yy" and the 24-hour time
    // on a second line, a repeated label numbered " (2)", " (3)", ...) and animates them.
    void DrawPromedios(const std::vector<Models::Entrenamiento>& entrenamientos);
    // The windows of one test replace the runs until SetPromedios; the value switch has no
    // meaning for them and is hidden meanwhile.
    void SetFatiga(std::vector<Tramo> tramos, std::string titulo);
    bool fatiga() const { return _fatiga; }
    const std::vector<Tramo>& tramos() const { return _tramos; }
    // Built once and shared by every bar.
    std::shared_ptr<const Platform::BarMaterial> barDynamicMaterial();

    const std::vector<Models::Entrenamiento>& promedios() const { return _promedios; }
    // One record per run with its best height.
    const std::vector<Models::Entrenamiento>& mejores() const { return _mejores; }

    // Which value per run the bars show; switching redraws the chart when it is shown.
    Valor valor() const { return _valor; }
    void SetValor(Valor valor);
    // What the bars are, for the chart's axis and the screen: "Altura media por sesión (cm)".
    static std::string Titulo(Valor valor);
    // What the chart shows now, for the caption beside the switch.
    std::string titulo() const { return _fatiga ? _tituloFatiga : Titulo(_valor); }

    // The caption and the value switch beside the chart, kept in step with what it shows.
    Platform::ObjectHandle<Platform::Label> tituloLabel;
    Platform::ObjectHandle<Platform::ScreenObject> cambiarValor;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    std::shared_ptr<const Platform::BarMaterial> _barDynamicMaterial;
    std::vector<Models::Entrenamiento> _promedios;
    std::vector<Models::Entrenamiento> _mejores;
    Valor _valor = Valor::Media;
    bool _fatiga = false;
    std::vector<Tramo> _tramos;
    std::string _tituloFatiga;

    void DrawFatiga();
    void ShowTitulo();
};

}  // namespace Quenda
