// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording/RepetidosFeedback.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <vector>

#include "figures/PruebaGuardada.h"
#include "figures/SaltosRepetidos.h"
#include "platform/locale/Locale.h"
#include "records/Usuario.h"

namespace Quenda {

using Figures::FinPrueba;
using Figures::SaltosRepetidos;
using Platform::Locale;

namespace {

// Draws the repeated-jump screen by polling the engine each frame. While no run is open, Update
// passes the end chosen in the form to the engine; during a run it locks the form and shows what
// is left. The last rebound, the running mean and the final results are redrawn only when the jump
// count, the rows or the finished state differ from what was last shown. RefreshResultados then
// shows or hides the result panel and rebuilds the chart.
constexpr const char* GrupoAltura = "Altura (cm)";
constexpr const char* GrupoPotencia = "Potencia (W/kg)";

std::string Numero(double value, const char* pattern) { return Locale::FormatNumber(value, pattern); }

// Ignores an unset label and assigns only a changed text, which lets Update call it every frame.
void SetText(const Platform::ObjectHandle<Platform::Label>& label, const std::string& text) {
    if (label && label->text != text) label->text = text;
}

}  // namespace

// Turns the form into an end without changing anything. A missing dropdown or an index outside
// Presets falls back to the first preset, 15 s.
FinPrueba RepetidosFeedback::FinElegido() const {
    const int index = finDropdown ? finDropdown->value() : 0;
    const Preset& preset = Presets[index >= 0 && index < static_cast<int>(std::size(Presets)) ? index : 0];
    FinPrueba fin;
    fin.modo = preset.modo;
    // A preset with its own value ignores the slider. With "Tiempo libre" the value is 0, so a
    // slider at 42.4 gives 42 seconds; without a slider it stays 0.
    fin.valor = preset.valor != 0 ? preset.valor : (finSlider ? static_cast<int>(std::lround(finSlider->value())) : 0);
    return fin;
}

void RepetidosFeedback::OnFinChanged(int value) {
    if (value < 0 || value >= static_cast<int>(std::size(Presets))) return;
    const Preset& preset = Presets[value];
    if (finSlider) {
        const bool tiempo = preset.modo == FinPrueba::Modo::Tiempo;
        finSlider->minValue = static_cast<float>(tiempo ? FinPrueba::TiempoMinimo : FinPrueba::CantidadMinima);
        finSlider->maxValue = static_cast<float>(tiempo ? FinPrueba::TiempoMaximo : FinPrueba::CantidadMaxima);
        // Set again once both limits are in place, so the value is applied against the new range,
        // and without notifying listeners.
        finSlider->SetValueWithoutNotify(finSlider->value());
        // Hides the slider's parent object, and with it whatever else stands beside the slider
        // there.
        finSlider->gameObject().parent()->SetActive(preset.valor == 0);
    }
}

std::string RepetidosFeedback::RestanteTexto(const FinPrueba& fin, double restante) {
    if (fin.modo == FinPrueba::Modo::Tiempo) return Numero(restante, "0.0") + " s";
    // By count the remainder is a whole number, so the cast loses nothing; 1 gives "1 salto" and 0
    // gives "0 saltos".
    const int saltos = static_cast<int>(restante);
    return std::to_string(saltos) + (saltos == 1 ? " salto" : " saltos");
}

void RepetidosFeedback::Update() {
    if (!engine) return;
    RepetidosEngine& e = *engine;
    // A saved test stays on screen with its own end; the next one starts with the end chosen now.
    if (!e.runOpen()) e.fin = FinElegido();
    if (finDropdown) finDropdown->interactable = !e.runOpen();
    if (finSlider) finSlider->interactable = !e.runOpen();
    if (finText && finSlider) SetText(finText, std::to_string(static_cast<int>(std::lround(finSlider->value()))));

    // Read after the form's end was handed over, so a new choice shows in the same frame.
    const FinPrueba fin = e.finPrueba();
    // With no run there is nothing to subtract from, and the whole chosen length is shown.
    SetText(uiRestante, RestanteTexto(fin, e.run() ? e.restante() : static_cast<double>(fin.valor)));

    const auto& saltos = e.currentEntrenamientos();
    // All three are compared because a test can end without a new row, when the last rebound does
    // not fit, and a deletion changes the rows without a new measurement. _measuredShown starts at
    // -1, so a count of 0 still fills the labels the first time.
    if (e.measuredCount() != _measuredShown || saltos.size() != _rowsShown || e.terminada() != _terminadaShown) {
        _measuredShown = e.measuredCount();
        _rowsShown = saltos.size();
        _terminadaShown = e.terminada();
        if (saltos.empty()) {
            SetText(uiUltimoRebote, "RSI – · – cm");
            SetText(uiMedia, "");
        } else {
            const auto rebotes = e.rebotes();
            // The first row's contact is the athlete standing, so no RSI is shown until there is a
            // second row.
            const std::optional<double> rsi = saltos.size() > 1 ? SaltosRepetidos::Rsi(rebotes.back()) : std::nullopt;
            SetText(uiUltimoRebote, "RSI " + (rsi ? Numero(*rsi, "0.00") : std::string("–")) + " · " +
                                        Numero(SaltosRepetidos::Altura(rebotes.back().vuelo), "0.00") + " cm");
            // Calculated over the rows still present, without a weight, since only the mean RSI is
            // used here.
            const auto parcial = SaltosRepetidos::Calcular(rebotes, fin);
            SetText(uiMedia, "RSI medio " + Numero(parcial.rsiMedio, "0.00") + " · " + std::to_string(saltos.size()) +
                                 (saltos.size() == 1 ? " salto" : " saltos"));
        }
        RefreshResultados();
    }
    // The athlete stood on the mat before the test: the first row's contact is not part of it.
    if (rows) {
        if (Platform::ScreenObject* first = rows->Find("01")) {
            if (Platform::ScreenObject* piso = first->Find("sectionPiso"); piso != nullptr && !piso->activeSelf())
                piso->SetActive(true);
            // These texts are checked on every frame, not just on a change, so a value written to
            // the row later is replaced again.
            for (const char* path : {"sectionPiso/piso", "sectionPiso/q", "sectionPiso/rsi"}) {
                if (Platform::ScreenObject* object = first->Find(path)) {
                    if (auto* label = object->GetComponent<Platform::Label>(); label != nullptr && label->text != "-")
                        label->text = "-";
                }
            }
        }
    }
}

// Needs a valid engine, which Update has checked. The early returns come before StartBatch, so a
// started batch always reaches EndBatch.
void RepetidosFeedback::RefreshResultados() {
    RepetidosEngine& e = *engine;
    // A test refused at the start is also terminada but has no rebounds, so its results stay
    // hidden.
    const bool fin = e.terminada() && !e.currentEntrenamientos().empty();
    if (resultados) resultados->SetActive(fin);
    if (uiIncompleto) uiIncompleto->gameObject().SetActive(fin && e.borrado());
    if (btnRepetir) btnRepetir->gameObject().SetActive(fin && e.borrado());
    if (!fin) return;
    std::optional<double> peso;
    if (e.dbManager != nullptr && e.run()) {
        const auto usuarios = e.dbManager->readWhere<Models::Usuario>("where \"ID\" = ?", {e.run()->usuarioID});
        // A missing or zero weight is passed on as no weight rather than as 0 kg.
        if (!usuarios.empty() && usuarios.front().Peso > 0.0f) peso = usuarios.front().Peso;
    }
    const Figures::ResultadoRepetidos r = e.resultado(peso);
    SetText(uiResultado, Figures::PruebaGuardada::Texto(r));
    SetText(uiIncompleto, IncompletoTexto);
    if (!chart) return;
    Platform::BarChart& c = *chart;
    c.StartBatch();
    c.ClearCategories();
    c.ClearGroups();
    c.AddGroup(GrupoAltura);
    c.AddGroup(GrupoPotencia);
    const bool tiempo = e.finPrueba().modo == FinPrueba::Modo::Tiempo;
    static const auto material = std::make_shared<const Platform::BarMaterial>(
        Platform::BarMaterial{{0.20f, 0.45f, 0.80f, 1.0f}, {0.35f, 0.60f, 0.95f, 1.0f}, {0.35f, 0.60f, 0.95f, 1.0f}});
    for (std::size_t i = 0; i < r.ventanas.size(); ++i) {
        const int desde = static_cast<int>(i) * static_cast<int>(SaltosRepetidos::VentanaSegundos);
        // By time the upper bound is cut to the whole seconds of the test: with desde 10 and
        // duracion 12.7 the label is "10–12 s". By count the second window is "2/5".
        const std::string nombre = tiempo ? std::to_string(desde) + "–" +
                                                std::to_string(std::min(desde + 5, static_cast<int>(r.duracion))) + " s"
                                          : std::to_string(i + 1) + "/5";
        // The name is also the key SetValue uses below, so it has to differ between windows.
        c.AddCategory(nombre, material);
        c.SetValue(nombre, GrupoAltura, r.ventanas[i].altura);
        c.SetValue(nombre, GrupoPotencia, r.ventanas[i].potencia);
    }
    c.EndBatch();
}

}  // namespace Quenda
