// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/screens/TestScreen.h"

#include <string>
#include <vector>

#include "app/screens/RecordingKit.h"
#include "app/screens/ScreenKit.h"
#include "lists/EntrenamientoItemTemplate.h"
#include "lists/FooterActions.h"
#include "lists/LIEntrenamientosBateria.h"
#include "platform/controls/ScrollView.h"
#include "recording/FormEngineBase.h"
#include "recording/RecordingFeedback.h"
#include "recording/TestEngine.h"

namespace Quenda::App {

using namespace Platform;

void BuildTestScreen(ScreenObject& root) {
    root.AddComponent<RectBox>().padding = ScreenKit::ScreenPadding;
    root.AddComponent<DatabaseComponent>();
    auto& utility = root.AddComponent<UIUtility>();
    auto& form = root.AddComponent<FormEngineBase>();
    auto& engine = root.AddComponent<TestEngine>();
    auto& list = root.AddComponent<LIEntrenamientosBateria>();
    auto& feedback = root.AddComponent<RecordingFeedback>();

    ScreenKit::AddTitle(root, "Test de saltos");
    RecordingKit::AddReconnect(RecordingKit::AddConnectionState(root), feedback);

    ScreenObject& formulario = RecordingKit::AddSetupGrid(root);
    auto& lista = ScreenKit::AddDropdown(formulario, "Lista", "Lista:", "listaDropdown");
    auto& usuario = ScreenKit::AddDropdown(formulario, "Usuario", "Deportista:", "usuarioDropdown");
    RecordingKit::AddTakeOff(formulario, form);
    form.listaDropdown = lista;
    form.usuarioDropdown = usuario;
    // The expected kind has a cell of its own beside the take-off, so that on an 800-pixel
    // window neither it nor the athlete's name beside "Iniciar test" is cut.
    ScreenObject& siguiente = ScreenKit::AddLine(formulario, "SaltoEsperado", "Salto:");
    ScreenKit::SetCaptionWidth(siguiente, RecordingKit::KindCaptionWidth);
    auto& saltoText = ScreenKit::AddLabel(siguiente, "uiSaltoText", "");

    ScreenObject& inicio = ScreenKit::AddRow(formulario, "Inicio", 16.0f);
    auto& iniciar = ScreenKit::AddButton(inicio, "btnIniciar", "Iniciar test");
    iniciar.interactable = false;
    form.btnIniciar = iniciar;
    auto& nombre = ScreenKit::AddLabel(inicio, "nombreText", "");
    nombre.fontSize = 22.0f;

    RecordingKit::AddQueue(root, feedback, true);
    RecordingKit::AddFigures(root, feedback);
    // The battery's result takes the place of the last jump's large figure once the ninth jump
    // is in: the block bests, the indices and the power estimates stay in view on the smallest
    // window, beside the prompt and the best and mean of each block.
    ScreenObject& figuras = *root.Find("Figuras");
    ScreenObject& resultado = figuras.AddChild("Resultado");
    auto& resultadoBox = resultado.AddComponent<RectBox>();
    resultado.SetSiblingIndex(1);
    resultado.SetActive(false);
    auto& results = ScreenKit::AddLabel(resultado, "uiResultsText", "");
    auto& potencia = ScreenKit::AddLabel(resultado, "uiPotenciaText", "");

    // Battery rows are repeated through the selection, not deleted one by one.
    list.encabezadoPiso = EntrenamientoItemTemplate::AddHeadings(root).GetChild(1);
    const ScreenKit::ScrollList scroll =
        ScreenKit::AddScrollList(root, "scrollView", ScreenKit::ListHeight,
                                 EntrenamientoItemTemplate::Builder(false), false);
    auto& group = root.AddChild("toggleGroup").AddComponent<ToggleGroupCustom>();
    group.allowMultipleSelection = true;
    ScreenKit::WireList(list, scroll, group);
    list.addOffset = 0;

    RecordingKit::AddSavedMessage(root, feedback);

    ScreenObject& footer = RecordingKit::AddFooter(root, feedback);
    auto& next = ScreenKit::AddButton(footer, "btnNextStep", "Siguiente bloque");
    next.gameObject().SetActive(false);
    auto& repetir = ScreenKit::AddFooterButton(footer, "btnRepetirSaltos", "Repetir");
    auto& repetirAction = *repetir.gameObject().GetComponent<FooterActions>();
    repetirAction.numberMaxToBeAvailable = 9;
    list.footerActions = repetirAction;
    auto& guardar = ScreenKit::AddButton(footer, "btnGuardar", "Guardar");
    guardar.interactable = false;
    RecordingKit::AddSaveAndNext(footer, feedback);
    RecordingKit::AddBack(footer, utility, feedback, "Inicio");
    RecordingKit::AddPanels(root, feedback);
    RecordingKit::AddShortcuts(root, feedback, iniciar, true);
    RecordingKit::AddAthleteView(root, feedback);

    RecordingKit::WireRun(engine, feedback, {form, list, scroll, group, nombre, lista, usuario, iniciar, guardar});
    // On the smallest window the result's lines take the room of the list's second row; the
    // newest row stays whole in view.
    scroll.object.GetComponent<RectBox>()->minHeight = RecordingKit::MinOneRowListHeight;
    engine.uiSaltoText = saltoText;
    engine.uiResultsText = results;
    engine.uiPotenciaText = potencia;
    engine.resultado = resultadoBox;
    engine.ultimo = *figuras.Find("Ultimo")->GetComponent<RectBox>();
    engine.toggleGroup = group;

    feedback.btnNextStep = next;
    feedback.btnRepetirSaltos = repetir;
    next.onClick.Add([&engine] { engine.NextStep(); });
    // The engine decides whether there is anything to repeat; the footer follows its state.
    repetir.onClick.Add([&feedback, &engine] {
        feedback.Accion();
        engine.RepetirSaltos();
    });
}

}  // namespace Quenda::App
