// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/screens/SaltosScreen.h"

#include <string>
#include <vector>

#include "app/screens/RecordingKit.h"
#include "app/screens/ScreenKit.h"
#include "lists/EntrenamientoItemTemplate.h"
#include "lists/LIEntrenamientos.h"
#include "platform/controls/InputField.h"
#include "platform/controls/ScrollView.h"
#include "platform/controls/Slider.h"
#include "records/GlobalConfiguration.h"
#include "recording/FormEngineModos.h"
#include "recording/ModoEngine.h"
#include "recording/RecordingFeedback.h"

namespace Quenda::App {

using namespace Platform;

// Assembles the series recording screen on root: components first, then the setup form, queue,
// figures, row list and footer, and last the wiring. The controls are created by the kit helpers
// and handed on as references, so the form, the list, the engine and the feedback all work on the
// same objects. The order counts, because WireRun and the listeners at the end need each part
// built before them. At run time the dropdown and slider report to the form, while the run's parts
// are joined through WireRun.
void BuildSaltosScreen(ScreenObject& root) {
    root.AddComponent<RectBox>().padding = ScreenKit::ScreenPadding;
    // Has to be on root before AddTitle, which looks for a DatabaseComponent and adds the database
    // status label only when it finds one.
    root.AddComponent<DatabaseComponent>();
    auto& utility = root.AddComponent<UIUtility>();
    auto& form = root.AddComponent<FormEngineModos>();
    auto& engine = root.AddComponent<ModoEngine>();
    auto& list = root.AddComponent<LIEntrenamientos>();
    auto& feedback = root.AddComponent<RecordingFeedback>();

    ScreenKit::AddTitle(root, "Serie de saltos");
    RecordingKit::AddReconnect(RecordingKit::AddConnectionState(root), feedback);

    ScreenObject& formulario = RecordingKit::AddSetupGrid(root);
    auto& lista = ScreenKit::AddDropdown(formulario, "Lista", "Lista:", "listaDropdown");
    auto& usuario = ScreenKit::AddDropdown(formulario, "Usuario", "Deportista:", "usuarioDropdown");
    auto& salto = ScreenKit::AddDropdown(formulario, "Salto", "Salto:", "saltoDropdown");
    salto.AddOptions(FormEngineBase::SaltoOptions());
    // A short caption leaves the kind's long names their room.
    ScreenKit::SetCaptionWidth(*salto.gameObject().parent(), RecordingKit::KindCaptionWidth);
    RecordingKit::AddTakeOff(formulario, form);
    ScreenObject& repeticiones = ScreenKit::AddLine(formulario, "Repeticiones", "Repeticiones:");
    auto& slider = repeticiones.AddChild("repeticionesSlider").AddComponent<Slider>();
    slider.minValue = 1.0f;
    slider.maxValue = 20.0f;
    slider.wholeNumbers = true;
    // No listener is told of this value, so the label below has to start with the same "3"; later
    // changes go through form.SetSliderText.
    slider.SetValueWithoutNotify(3.0f);
    auto& repeticionesText = ScreenKit::AddLabel(repeticiones, "repeticionesText", "3");
    ScreenObject& comentario = ScreenKit::AddLine(formulario, "Comentario", "Comentario:");
    auto& comentarioField = ScreenKit::AddInputField(comentario, "uiComentario");
    comentarioField.placeholder = "Altura del cajón, observaciones…";
    // The first visibility follows the first configured kind, so the list of kinds must not be
    // empty. Later choices go to form.OnValueChangeSalto.
    comentario.SetActive(Configuration::GlobalConfiguration::Saltos().front().llevaComentario);
    ScreenObject& alturaCaida = ScreenKit::AddLine(formulario, "AlturaCaida", "Altura de caída (cm):");
    ScreenKit::SetCaptionWidth(alturaCaida, RecordingKit::DropHeightCaptionWidth);
    auto& alturaCaidaField = ScreenKit::AddInputField(alturaCaida, "uiAlturaCaida");
    alturaCaidaField.placeholder = "0–150";
    alturaCaida.SetActive(Configuration::GlobalConfiguration::Saltos().front().llevaAltura);

    ScreenObject& inicio = ScreenKit::AddRow(formulario, "Inicio", 16.0f);
    auto& iniciar = ScreenKit::AddButton(inicio, "btnIniciar", "Iniciar");
    iniciar.interactable = false;
    auto& nombre = ScreenKit::AddLabel(inicio, "nombreText", "");
    nombre.fontSize = 22.0f;

    form.saltoDropdown = salto;
    form.listaDropdown = lista;
    form.usuarioDropdown = usuario;
    form.uiComentario = comentarioField;
    form.uiAlturaCaida = alturaCaidaField;
    form.btnIniciar = iniciar;
    form.repeticionesText = repeticionesText;

    RecordingKit::AddQueue(root, feedback, false);
    RecordingKit::AddFigures(root, feedback);

    // The rows sit between the template (the one non-row child, so an empty run counts 1) and
    // the end of the container: a run of N repetitions takes exactly N jumps.
    list.encabezadoPiso = EntrenamientoItemTemplate::AddHeadings(root).GetChild(1);
    const ScreenKit::ScrollList scroll =
        ScreenKit::AddScrollList(root, "scrollView", ScreenKit::ListHeight,
                                 EntrenamientoItemTemplate::Builder(true), false);
    // AddScrollList was called with selectable false, so scroll.group is null. The selection group
    // sits on its own child of root and is passed to WireList explicitly.
    auto& group = root.AddChild("toggleGroup").AddComponent<ToggleGroupCustom>();
    ScreenKit::WireList(list, scroll, group);
    list.addOffset = 0;

    RecordingKit::AddSavedMessage(root, feedback);
    ScreenObject& footer = RecordingKit::AddFooter(root, feedback);
    auto& guardar = ScreenKit::AddButton(footer, "btnGuardar", "Guardar");
    guardar.interactable = false;
    RecordingKit::AddSaveAndNext(footer, feedback);
    RecordingKit::AddBack(footer, utility, feedback, "Inicio");
    RecordingKit::AddPanels(root, feedback);
    RecordingKit::AddShortcuts(root, feedback, iniciar, false);
    RecordingKit::AddAthleteView(root, feedback);

    // The braces are filled by position, and neighbours such as lista and usuario, or iniciar and
    // guardar, have the same type: swapping them would still compile.
    RecordingKit::WireRun(engine, feedback, {form, list, scroll, group, nombre, lista, usuario, iniciar, guardar});
    // Set apart from WireRun because the nine values passed there are the ones the battery test
    // screen passes too, and that screen has no repetitions slider.
    feedback.repeticionesSlider = slider;
    // The captures refer to components held by root, not to locals of this function, so they stay
    // valid after it returns. The feedback hears of the action before the form reacts to the new
    // kind.
    salto.onValueChanged.Add([&form, &feedback](int value) {
        feedback.Accion();
        form.OnValueChangeSalto(value);
    });
    slider.onValueChanged.Add([&form](float value) { form.SetSliderText(value); });
}

}  // namespace Quenda::App
