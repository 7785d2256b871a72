// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/screens/RepetidosScreen.h"

#include <string>
#include <vector>

#include "app/screens/RecordingKit.h"
#include "app/screens/ScreenKit.h"
#include "lists/EntrenamientoItemTemplate.h"
#include "lists/LIEntrenamientos.h"
#include "platform/controls/BarAnimation.h"
#include "platform/controls/BarChart.h"
#include "platform/controls/Slider.h"
#include "recording/FormEngineModos.h"
#include "recording/RecordingFeedback.h"
#include "recording/RepetidosEngine.h"
#include "recording/RepetidosFeedback.h"

namespace Quenda::App {

using namespace Platform;

// Works in three stages: the components on root, the layout from top to bottom, then the wiring.
// The wiring comes last because WireRun and repetidos take references to controls that must exist
// by then.
void BuildRepetidosScreen(ScreenObject& root) {
    root.AddComponent<RectBox>().padding = ScreenKit::ScreenPadding;
    root.AddComponent<DatabaseComponent>();
    auto& utility = root.AddComponent<UIUtility>();
    auto& form = root.AddComponent<FormEngineModos>();
    auto& engine = root.AddComponent<RepetidosEngine>();
    auto& list = root.AddComponent<LIEntrenamientos>();
    auto& feedback = root.AddComponent<RecordingFeedback>();
    auto& repetidos = root.AddComponent<RepetidosFeedback>();

    ScreenKit::AddTitle(root, "Saltos repetidos");
    // The reconnect button goes on the very line that AddConnectionState returns, beside the state
    // it concerns.
    RecordingKit::AddReconnect(RecordingKit::AddConnectionState(root), feedback);

    ScreenObject& formulario = RecordingKit::AddSetupGrid(root);
    auto& lista = ScreenKit::AddDropdown(formulario, "Lista", "Lista:", "listaDropdown");
    auto& usuario = ScreenKit::AddDropdown(formulario, "Usuario", "Deportista:", "usuarioDropdown");
    RecordingKit::AddTakeOff(formulario, form);
    auto& fin = ScreenKit::AddDropdown(formulario, "Fin", "Fin de la prueba:", "finDropdown");
    // Filled from RepetidosFeedback::Presets in the table's order, so a position in the dropdown
    // is also an index into that table.
    std::vector<std::string> presets;
    for (const auto& preset : RepetidosFeedback::Presets) presets.emplace_back(preset.texto);
    fin.AddOptions(presets);
    ScreenObject& libre = ScreenKit::AddLine(formulario, "Libre", "Valor:");
    auto& slider = libre.AddChild("finSlider").AddComponent<Slider>();
    slider.wholeNumbers = true;
    // The slider starts with the limits for a time, in whole steps.
    slider.minValue = static_cast<float>(Figures::FinPrueba::TiempoMinimo);
    slider.maxValue = static_cast<float>(Figures::FinPrueba::TiempoMaximo);
    // Set after the limits, and without raising a change. Nothing writes the label in answer to
    // it, so the "20" below has to match this value by hand.
    slider.SetValueWithoutNotify(20.0f);
    auto& finText = ScreenKit::AddLabel(libre, "finText", "20");
    // The free value's line starts hidden as a whole; its slider and label stay active inside it.
    libre.SetActive(false);

    // WireRun finds this row by the name "Inicio" and adds the run's summary to it, after the
    // button and the athlete's name.
    ScreenObject& inicio = ScreenKit::AddRow(formulario, "Inicio", 16.0f);
    auto& iniciar = ScreenKit::AddButton(inicio, "btnIniciar", "Iniciar");
    // Disabled until there is someone to test; the form gets the button below.
    iniciar.interactable = false;
    auto& nombre = ScreenKit::AddLabel(inicio, "nombreText", "");
    nombre.fontSize = 22.0f;

    form.listaDropdown = lista;
    form.usuarioDropdown = usuario;
    form.btnIniciar = iniciar;

    // The time or jumps left, read from across the room.
    ScreenObject& vivo = ScreenKit::AddRow(root, "Vivo", 24.0f);
    auto& restante = ScreenKit::AddLabel(vivo, "uiRestante", "15,0 s");
    restante.fontSize = RecordingKit::FigureFontSize;
    ScreenObject& cifras = vivo.AddChild("Cifras");
    cifras.AddComponent<RectBox>();
    auto& ultimo = ScreenKit::AddLabel(cifras, "uiUltimoRebote", "RSI – · – cm");
    ultimo.fontSize = RecordingKit::PromptFontSize;
    auto& media = ScreenKit::AddLabel(cifras, "uiMedia", "");
    RecordingKit::AddFigures(root, feedback);

    // Takes the second heading by position, so a change in the order of AddHeadings would hand the
    // list another one.
    list.encabezadoPiso = EntrenamientoItemTemplate::AddHeadings(root).GetChild(1);
    const ScreenKit::ScrollList scroll = ScreenKit::AddScrollList(root, "scrollView", ScreenKit::ListHeight,
                                                                  EntrenamientoItemTemplate::Builder(true), false);
    // Made before WireList, which needs the group as well as the scroll list.
    auto& group = root.AddChild("toggleGroup").AddComponent<ToggleGroupCustom>();
    ScreenKit::WireList(list, scroll, group);
    list.addOffset = 0;

    // The result, the incomplete notice, the repeat button and the chart share one parent, so a
    // single SetActive shows or hides them together.
    ScreenObject& resultados = root.AddChild("Resultados");
    resultados.AddComponent<RectBox>();
    auto& resultado = ScreenKit::AddLabel(resultados, "uiResultado", "");
    auto& incompleto = ScreenKit::AddLabel(resultados, "uiIncompleto", RepetidosFeedback::IncompletoTexto,
                                           ScreenKit::DatabaseStatusColor);
    auto& repetir = ScreenKit::AddButton(resultados, "btnRepetir", "Repetir la prueba");
    // Goes through feedback.Iniciar like the start button, so repeating a test also asks first
    // when the open run holds unsaved jumps.
    repetir.onClick.Add([&feedback] { feedback.Iniciar(); });
    ScreenObject& chartObject = resultados.AddChild("chart");
    chartObject.AddComponent<RectBox>().height = 170.0f;
    auto& chart = chartObject.AddComponent<BarChart>();
    chart.axisTitle = "Por ventana";
    // Sits on the same object as the BarChart.
    chartObject.AddComponent<BarAnimation>();
    resultados.SetActive(false);

    RecordingKit::AddSavedMessage(root, feedback);
    // The footer reads discard, save, back. AddSaveAndNext is not called, so feedback has no
    // save-and-next button on this screen.
    ScreenObject& footer = RecordingKit::AddFooter(root, feedback);
    auto& guardar = ScreenKit::AddButton(footer, "btnGuardar", "Guardar");
    // Nothing is measured yet, so there is nothing to save.
    guardar.interactable = false;
    RecordingKit::AddBack(footer, utility, feedback, "Inicio");
    RecordingKit::AddPanels(root, feedback);
    // False picks the key hints worded for a series and not for a battery's blocks.
    RecordingKit::AddShortcuts(root, feedback, iniciar, false);
    // This screen builds no queue line, so the view gets no opening button and F2 is the way to
    // it.
    RecordingKit::AddAthleteView(root, feedback);

    // The braces fill RunControls by position, so the order here must follow its fields: lista and
    // usuario have the same type, as do iniciar and guardar, and swapping either pair would still
    // compile.
    RecordingKit::WireRun(engine, feedback, {form, list, scroll, group, nombre, lista, usuario, iniciar, guardar});
    repetidos.engine = engine;
    repetidos.finDropdown = fin;
    repetidos.finSlider = slider;
    repetidos.finText = finText;
    repetidos.uiRestante = restante;
    repetidos.uiUltimoRebote = ultimo;
    repetidos.uiMedia = media;
    repetidos.uiResultado = resultado;
    repetidos.uiIncompleto = incompleto;
    repetidos.btnRepetir = repetir;
    repetidos.chart = chart;
    repetidos.resultados = resultados;
    // The same container the list got through scroll, so repetidos works on the rows of this run.
    repetidos.rows = scroll.content;
    // Wired here because RunControls has no field for this dropdown; as with the group and the
    // athlete, feedback hears of the action first. The options were added earlier, so filling them
    // cannot reach this handler.
    fin.onValueChanged.Add([&feedback, &repetidos](int value) {
        feedback.Accion();
        repetidos.OnFinChanged(value);
    });
}

}  // namespace Quenda::App
