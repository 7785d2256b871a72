// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/FormChart.h"

#include <string>

#include "platform/locale/Locale.h"
#include "platform/log/Log.h"
#include "records/DateTimeExtend.h"

namespace Quenda {

using namespace Platform;
using Models::Entrenamiento;

// Draws one bar chart in two modes: mean or best height per run, or the fatigue windows of one
// test. SetPromedios and SetFatiga store the data and set the mode in `_fatiga`, and OnEnable
// draws what is stored, so data set while the object is hidden appears once it is shown. SetFatiga
// and SetValor also redraw at once on an active object; SetPromedios only stores.
void FormChart::Awake() {
    if (BarChart* target = chart.get()) barAnim = ObjectHandle<BarAnimation>(target->GetComponent<BarAnimation>());
}

void FormChart::OnEnable() {
    ShowTitulo();
    if (_fatiga) {
        DrawFatiga();
    } else {
        DrawPromedios(_valor == Valor::Media ? _promedios : _mejores);
    }
}

void FormChart::ShowTitulo() {
    if (Label* label = tituloLabel.get()) label->text = titulo();
    // The switch between mean and best has no meaning for fatigue windows, so it is hidden with
    // them.
    if (ScreenObject* cambiar = cambiarValor.get()) cambiar->SetActive(!_fatiga);
}

void FormChart::SetFatiga(std::vector<Tramo> tramos, std::string titulo) {
    _fatiga = true;
    _tramos = std::move(tramos);
    _tituloFatiga = std::move(titulo);
    if (gameObject().activeInHierarchy()) OnEnable();
}

void FormChart::DrawFatiga() {
    BarChart* target = chart.get();
    if (target == nullptr) {
        Log::Error("Estadísticas: falta el gráfico");
        return;
    }
    target->StartBatch();
    target->axisTitle = _tituloFatiga;
    target->ClearCategories();
    target->ClearGroups();
    target->AddGroup(Grupo);
    target->AddGroup(GrupoPotencia);
    for (const Tramo& tramo : _tramos) {
        // The name is the key of the bar and gets no suffix here, so the names within one test
        // must differ.
        target->AddCategory(tramo.nombre, barDynamicMaterial());
        target->SetValue(tramo.nombre, Grupo, tramo.altura);
        target->SetValue(tramo.nombre, GrupoPotencia, tramo.potencia);
    }
    if (BarAnimation* animation = barAnim.get()) animation->Animate();
    target->EndBatch();
}

void FormChart::SetValor(Valor valor) {
    // Kept in fatigue mode too, where it takes effect once means are shown again.
    _valor = valor;
    ShowTitulo();
    if (gameObject().activeInHierarchy()) OnEnable();
}

std::string FormChart::Titulo(Valor valor) {
    return valor == Valor::Media ? "Altura media por sesión (cm)" : "Mejor altura por sesión (cm)";
}

void FormChart::SetPromedios(const std::vector<Entrenamiento>& entrenamientos) {
    _fatiga = false;
    _tramos.clear();
    _promedios.clear();
    _mejores.clear();
    std::int64_t previous = 0;
    Entrenamiento* current = nullptr;
    int count = 0;
    for (const Entrenamiento& e : entrenamientos) {
        // A new Fecha starts a new run, so the jumps of a run must be adjacent in the list or it
        // would get two bars. Heights 30 and 34 in one run and 28 in the next give means of 32 and
        // 28 and bests of 34 and 28.
        if (current == nullptr || e.Fecha != previous) {
            if (current != nullptr) current->Altura /= static_cast<float>(count);
            Entrenamiento promedio;
            promedio.Fecha = e.Fecha;
            promedio.Altura = 0.0f;
            _promedios.push_back(promedio);
            // Taken again after each push_back, since growth of the vector can move its elements.
            current = &_promedios.back();
            Entrenamiento mejor;
            mejor.Fecha = e.Fecha;
            mejor.Altura = e.Altura;
            _mejores.push_back(mejor);
            previous = e.Fecha;
            count = 0;
        }
        if (e.Altura > _mejores.back().Altura) _mejores.back().Altura = e.Altura;
        current->Altura += e.Altura;
        ++count;
    }
    // The last run has no following one to turn its sum into a mean. With no jumps there is
    // nothing to divide.
    if (current != nullptr) current->Altura /= static_cast<float>(count);
}

void FormChart::DrawPromedios(const std::vector<Entrenamiento>& entrenamientos) {
    BarChart* target = chart.get();
    if (target == nullptr) {
        Log::Error("Estadísticas: falta el gráfico");
        return;
    }
    target->StartBatch();
    target->axisTitle = Titulo(_valor);
    target->ClearCategories();
    target->ClearGroups();
    target->AddGroup(Grupo);
    for (const Entrenamiento& e : entrenamientos) {
        const std::string base =
            Locale::FormatDateTime(DateTimeExtend::UnixTimestampToDateTime(e.Fecha), "dd/MM/yy\nHH:mm:ss");
        // The hour repeated when summer time ends can give two runs one label.
        std::string label = base;
        // The first run keeps the plain label, the next gets " (2)", a third " (3)"; a repeated
        // label would otherwise put two runs on one bar.
        for (int n = 2; target->HasCategory(label); ++n) label = base + " (" + std::to_string(n) + ")";
        target->AddCategory(label, barDynamicMaterial());
        target->SetValue(label, Grupo, static_cast<double>(e.Altura));
    }
    if (BarAnimation* animation = barAnim.get()) animation->Animate();
    target->EndBatch();
}

std::shared_ptr<const BarMaterial> FormChart::barDynamicMaterial() {
    // Built on first use and shared by the bars, so later changes to the material or its colours
    // have no effect on it.
    if (!_barDynamicMaterial) {
        _barDynamicMaterial = std::make_shared<const BarMaterial>(BarMaterial{barMaterial, hoverColor, selectedColor});
    }
    return _barDynamicMaterial;
}

}  // namespace Quenda
