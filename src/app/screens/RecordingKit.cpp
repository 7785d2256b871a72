// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/screens/RecordingKit.h"

#include <functional>
#include <utility>

#include "app/screens/ScreenKit.h"
#include "device/StatusConnection.h"
#include "platform/controls/KeyHints.h"
#include "platform/controls/KeyShortcut.h"
#include "platform/controls/RectBox.h"
#include "platform/controls/ScrollView.h"

namespace Quenda::App {

using namespace Platform;

// Returns the line and not the status component, so that the caller can add to it, as AddReconnect
// does with its button. AddPanels builds a second one under another name inside the
// lost-connection panel, and each line has a StatusConnection of its own.
ScreenObject& RecordingKit::AddConnectionState(ScreenObject& parent, std::string name, std::string caption) {
    ScreenObject& line = ScreenKit::AddLine(parent, std::move(name), std::move(caption));
    auto& status = line.AddComponent<StatusConnection>();
    status.statusIndicator = ScreenKit::AddStatusIndicator(line);
    status.statusText = ScreenKit::AddLabel(line, "statusText", "Sin conexión");
    return line;
}

void RecordingKit::AddReconnect(ScreenObject& line, RecordingFeedback& feedback) {
    feedback.btnReconectarEstado = ScreenKit::AddButton(line, "btnReconectarEstado", "Reconectar");
    // Hidden from the start, because no run is open when the screen is built.
    feedback.btnReconectarEstado->gameObject().SetActive(false);
    feedback.btnReconectarEstado->onClick.Add([&feedback] { feedback.Reconectar(); });
}

// Builds two columns side by side and gives feedback each label it has to update. The texts set
// here are what shows before the first jump.
void RecordingKit::AddFigures(ScreenObject& root, RecordingFeedback& feedback) {
    // The last jump on the left in large type; on the right what happens now and the run so far.
    ScreenObject& figuras = ScreenKit::AddRow(root, "Figuras", 24.0f);
    ScreenObject& ultimo = figuras.AddChild("Ultimo");
    ultimo.AddComponent<RectBox>();
    Label& altura = ScreenKit::AddLabel(ultimo, "uiUltimaAltura", "– cm");
    altura.fontSize = FigureFontSize;
    feedback.uiUltimaAltura = altura;
    // The label starts at the first size of the pair, 72, and feedback gets both, 72 and 173, so
    // that the figure can grow with the window. The prompt below does the same with 30 and 45.
    feedback.figureType = {FigureFontSize, FigureFontSizeFullHd};
    feedback.uiUltimoDetalle = ScreenKit::AddLabel(ultimo, "uiUltimoDetalle", "");

    ScreenObject& ahora = figuras.AddChild("Ahora");
    ahora.AddComponent<RectBox>();
    Label& prompt = ScreenKit::AddLabel(ahora, "uiPrompt", "");
    prompt.fontSize = PromptFontSize;
    feedback.uiPrompt = prompt;
    feedback.promptType = {PromptFontSize, PromptFontSizeFullHd};
    feedback.uiResumen = ScreenKit::AddLabel(ahora, "uiResumen", "");
    feedback.btnRearmar = ScreenKit::AddButton(ahora, "btnRearmar", "Armar de nuevo");
    feedback.btnRearmar->gameObject().SetActive(false);
    feedback.btnRearmar->onClick.Add([&feedback] {
        // The engine is set only in WireRun, which a screen calls after its layout, so the handler
        // tests for it at the click instead of capturing it here.
        if (feedback.engine) feedback.engine->Rearmar();
    });
}

void RecordingKit::AddSavedMessage(ScreenObject& root, RecordingFeedback& feedback) {
    feedback.uiGuardado = ScreenKit::AddLabel(root, "uiGuardado", "", Color{0.0f, 0.45f, 0.0f, 1.0f});
}

// Builds both modal panels. Each wires its dismissal to the same call as its harmless button, so
// leaving a panel with the back key can neither save nor discard a run.
void RecordingKit::AddPanels(ScreenObject& root, RecordingFeedback& feedback) {
    ScreenObject& perdida = ScreenKit::AddModalPanel(root, "panelConexionPerdida");
    feedback.panelConexionPerdida = perdida;
    feedback.msjConexionPerdida = ScreenKit::AddLabel(perdida, "msjConexionPerdida", "");
    // The connection state is repeated here so that it can be read while the panel covers the
    // screen.
    AddConnectionState(perdida, "EstadoConexion", "Estado:");
    ScreenObject& botonesPerdida = ScreenKit::AddRow(perdida, "Botones", 12.0f);
    feedback.btnGuardarMedidos = ScreenKit::AddButton(botonesPerdida, "btnGuardarMedidos", "Guardar");
    feedback.btnGuardarMedidos->onClick.Add([&feedback] { feedback.GuardarMedidos(); });
    // The same call as the button on the connection line, so reconnecting works alike from both
    // places.
    ScreenKit::AddButton(botonesPerdida, "btnReconectar", "Reconectar").onClick.Add([&feedback] { feedback.Reconectar(); });
    ScreenKit::AddButton(botonesPerdida, "btnCerrarAviso", "Cerrar").onClick.Add([&feedback] { feedback.CerrarAviso(); });
    // Relies on AddModalPanel having put a RectBox on the panel; the pointer is not tested.
    perdida.GetComponent<RectBox>()->onDismiss.Add([&feedback] { feedback.CerrarAviso(); });

    ScreenObject& descartar = ScreenKit::AddModalPanel(root, "panelDescartar");
    feedback.panelDescartar = descartar;
    feedback.msjDescartar = ScreenKit::AddLabel(descartar, "msjDescartar", "");
    ScreenObject& botones = ScreenKit::AddRow(descartar, "Botones", 12.0f);
    ScreenKit::AddButton(botones, "btnDescartar", "Descartar").onClick.Add([&feedback] { feedback.ConfirmarDescarte(); });
    ScreenKit::AddButton(botones, "btnSeguir", "Seguir").onClick.Add([&feedback] { feedback.Seguir(); });
    // Dismissing goes on with the run, as "Seguir" does. Discarding takes a press on "Descartar".
    descartar.GetComponent<RectBox>()->onDismiss.Add([&feedback] { feedback.Seguir(); });
}

// The name matters: WireRun looks for "Formulario" under the form's object and hands it to
// feedback. The fields fill the grid two by two, in the order the screen adds them.
ScreenObject& RecordingKit::AddSetupGrid(ScreenObject& root) {
    ScreenObject& formulario = root.AddChild("Formulario");
    auto& box = formulario.AddComponent<RectBox>();
    box.direction = RectBox::Direction::Grid;
    box.columns = 2;
    return formulario;
}

Dropdown& RecordingKit::AddTakeOff(ScreenObject& formulario, FormEngineBase& form) {
    auto& despegue = ScreenKit::AddDropdown(formulario, "Despegue", "Despegue:", "despegueDropdown");
    // An option is known by its position: 0 for both feet, 1 for the right and 2 for the left.
    // Changing the order changes what a position means.
    despegue.AddOptions(std::vector<std::string>{"Ambos pies", "Pie derecho", "Pie izquierdo"});
    form.despegueDropdown = despegue;
    return despegue;
}

// Every key ends in a call on feedback, so the decision whether it may act now is made there and
// not in the layout. Feedback keeps hold of the Space and Supr shortcuts; the other four are wired
// once and not handed over.
void RecordingKit::AddShortcuts(ScreenObject& root, RecordingFeedback& feedback, Button& iniciar, bool battery) {
    auto& espacio = root.AddChild("atajoIniciar").AddComponent<KeyShortcut>();
    espacio.key = Key::Space;
    espacio.onPressed.Add([&feedback] { feedback.Espacio(); });
    feedback.atajoIniciar = espacio;
    feedback.btnIniciar = iniciar;
    auto& suprimir = root.AddChild("atajoSuprimir").AddComponent<KeyShortcut>();
    suprimir.key = Key::Delete;
    // Off at first, since a new screen has no row to delete. Feedback keeps the shortcut and can
    // switch it on.
    suprimir.interactable = false;
    suprimir.onPressed.Add([&feedback] { feedback.SuprimirSeleccion(); });
    feedback.atajoSuprimir = suprimir;
    // For the keys feedback does not hold. The helper borrows root only while this method runs;
    // the actions it stores capture feedback, which has to live as long as the shortcuts.
    auto addKey = [&root](const char* name, Key key, std::function<void()> action) {
        auto& shortcut = root.AddChild(name).AddComponent<KeyShortcut>();
        shortcut.key = key;
        shortcut.onPressed.Add(std::move(action));
    };
    addKey("atajoGuardar", Key::Return, [&feedback] { feedback.Intro(); });
    // PageDown has a method of its own because going forward may save first. PageUp only changes
    // the athlete, with the same call as "btnAnterior".
    addKey("atajoSiguiente", Key::PageDown, [&feedback] { feedback.AvancePagina(); });
    addKey("atajoAnterior", Key::PageUp, [&feedback] { feedback.CambiarDeportista(-1); });
    addKey("atajoVista", Key::F2, [&feedback] { feedback.AlternarVista(); });

    // These lines are plain text, not read from the shortcuts above, so a key that is added or
    // changed must be changed here as well.
    auto& hints = root.AddComponent<KeyHints>();
    if (battery) {
        hints.Add("Espacio", "Iniciar el test, o el siguiente bloque cuando el anterior está completo");
    } else {
        hints.Add("Espacio", "Iniciar una serie");
    }
    hints.Add("Intro", "Guardar la serie completa");
    hints.Add("AvPág", "Guardar la serie completa y pasar al siguiente deportista, o pasar a él sin serie abierta");
    hints.Add("RePág", "Volver al deportista anterior, sin serie abierta");
    hints.Add("Supr", battery ? "Repetir los saltos de las filas elegidas" : "Borrar el salto de la fila elegida");
    hints.Add("F2", "Abrir o cerrar la ventana del deportista (F11 o doble clic en ella: pantalla completa; Esc en ella: cerrarla)");
    hints.Add("Esc", "Cerrar la vista del deportista; si no, volver, preguntando por los saltos sin guardar");
}

// Call it before AddAthleteView, which looks for the "Cola" line by name to add its button there.
// Both queue buttons use CambiarDeportista, with -1 for the previous athlete and 1 for the next.
void RecordingKit::AddQueue(ScreenObject& parent, RecordingFeedback& feedback, bool battery) {
    ScreenObject& cola = ScreenKit::AddRow(parent, "Cola", 12.0f);
    auto& anterior = ScreenKit::AddButton(cola, "btnAnterior", "Anterior");
    anterior.onClick.Add([&feedback] { feedback.CambiarDeportista(-1); });
    feedback.btnAnterior = anterior;
    auto& siguiente = ScreenKit::AddButton(cola, "btnSiguiente", "Siguiente");
    siguiente.onClick.Add([&feedback] { feedback.CambiarDeportista(1); });
    feedback.btnSiguiente = siguiente;
    // Narrow buttons leave the queue's line its room.
    for (Button* button : {&anterior, &siguiente}) button->gameObject().AddComponent<RectBox>().width = QueueButtonWidth;
    Label& texto = ScreenKit::AddLabel(cola, "uiCola", "");
    texto.fontSize = QueueFontSize;
    feedback.uiCola = texto;
    feedback.colaType = {QueueFontSize, QueueFontSizeFullHd};
    ScreenKit::AddLabel(parent, "uiTeclas", battery ? TeclasTestText : TeclasSerieText, Color{0.45f, 0.45f, 0.48f, 1.0f}).fontSize = TeclasFontSize;
}

// Opening and closing share AlternarVista: the button in the view, the one on the queue's line and
// F2 all call it, so the state is kept in one place, in feedback.
void RecordingKit::AddAthleteView(ScreenObject& root, RecordingFeedback& feedback) {
    ScreenObject& vista = root.AddChild("VistaDeportista");
    auto& box = vista.AddComponent<RectBox>();
    box.spacing = 24.0f;
    box.padding = 24.0f;
    feedback.vistaDeportista = vista;
    Label& nombre = ScreenKit::AddLabel(vista, "uiVistaNombre", "");
    nombre.fontSize = VistaNombreFontSize;
    feedback.uiVistaNombre = nombre;
    Label& prompt = ScreenKit::AddLabel(vista, "uiVistaPrompt", "");
    prompt.fontSize = VistaPromptFontSize;
    feedback.uiVistaPrompt = prompt;
    Label& altura = ScreenKit::AddLabel(vista, "uiVistaAltura", "– cm");
    altura.fontSize = VistaFigureFontSize;
    feedback.uiVistaAltura = altura;
    ScreenKit::AddButton(vista, "btnCerrarVista", "Volver a la serie").onClick.Add([&feedback] { feedback.AlternarVista(); });
    // The view starts hidden, so that the screen opens on the run's own controls.
    vista.SetActive(false);
    // A screen without a queue has no "Cola" line. It gets no button then, and F2 is still wired
    // by AddShortcuts.
    if (ScreenObject* cola = root.Find("Cola")) {
        auto& button = ScreenKit::AddButton(*cola, "btnVistaDeportista", "Vista del deportista");
        button.onClick.Add([&feedback] { feedback.AlternarVista(); });
        button.gameObject().AddComponent<RectBox>().width = AthleteViewButtonWidth;
    }
}

void RecordingKit::AddSaveAndNext(ScreenObject& footer, RecordingFeedback& feedback) {
    auto& button = ScreenKit::AddButton(footer, "btnGuardarSiguiente", "Guardar y siguiente");
    // Its caption is the footer's longest: it keeps its width, the short ones share the rest.
    button.gameObject().AddComponent<RectBox>().width = SaveAndNextWidth;
    // Disabled until there is a complete run to save; feedback gets the button below to change
    // that.
    button.interactable = false;
    button.onClick.Add([&feedback] { feedback.GuardarYSiguiente(); });
    feedback.btnGuardarSiguiente = button;
}

// Adds the discard button before it returns the row, which is why that button comes first whatever
// the screen adds later.
ScreenObject& RecordingKit::AddFooter(ScreenObject& root, RecordingFeedback& feedback) {
    ScreenObject& footer = ScreenKit::AddRow(root, "Acciones", 12.0f);
    // Marks the row's box as the footer; AddRow must have given the row a RectBox, as the pointer
    // is not tested.
    footer.GetComponent<RectBox>()->footer = true;
    feedback.btnDescartarSerie = ScreenKit::AddButton(footer, "btnDescartarSerie", "Descartar");
    // With no run open there is nothing to discard.
    feedback.btnDescartarSerie->interactable = false;
    feedback.btnDescartarSerie->onClick.Add([&feedback] { feedback.DescartarSerie(); });
    return footer;
}

// Leaving goes in steps: the button calls utility.Back, onBack calls feedback.Volver, and only
// onLeave loads the previous screen. Loading it straight from the button would skip the question
// about unsaved jumps.
void RecordingKit::AddBack(ScreenObject& footer, UIUtility& utility, RecordingFeedback& feedback,
                           std::string previousScreen) {
    ScreenKit::AddButton(footer, "btnBack", "Volver").onClick.Add([&utility] { utility.Back(); });
    utility.onBack.Add([&feedback] { feedback.Volver(); });
    // The screen's name is moved into the handler, because the parameter is gone by the time the
    // user leaves.
    feedback.onLeave.Add([&utility, previousScreen = std::move(previousScreen)] { utility.LoadScene(previousScreen); });
}

// Call it once the controls exist, as it reads them all. The handlers must not capture controls
// itself: a caller may pass a temporary, as the repeated-jumps screen does with a braced list, and
// a reference to it would dangle after the call.
void RecordingKit::WireRun(EngineBase& engine, RecordingFeedback& feedback, const RunControls& controls) {
    engine.form = controls.form;
    engine.lientrenamientos = controls.list;
    engine.nombreText = controls.nombre;

    feedback.engine = engine;
    feedback.form = controls.form;
    feedback.nombreText = controls.nombre;
    feedback.btnGuardar = controls.guardar;
    feedback.toggleGroup = controls.group;
    // The scroll object must carry both a ScrollView and a RectBox; the two are dereferenced
    // without a test.
    feedback.scrollView = *controls.scroll.object.GetComponent<Platform::ScrollView>();
    // The rows take what the window leaves: the newest jump stays in view at any size.
    auto& listBox = *controls.scroll.object.GetComponent<RectBox>();
    listBox.fill = true;
    listBox.minHeight = MinListHeight;
    // "Iniciar test" whole beside the athlete's name and the run's summary.
    if (controls.iniciar.gameObject().GetComponent<RectBox>() == nullptr)
        controls.iniciar.gameObject().AddComponent<RectBox>().width = StartWidth;
    controls.list.followsWindow = true;
    controls.list.sideRoom = ListSideRoom;
    // Both lookups may fail: a screen without "Formulario", or without "Inicio" in it, leaves
    // these members of feedback unset. The summary label is made here and so comes after whatever
    // the screen has already put in "Inicio".
    if (ScreenObject* formulario = controls.form.gameObject().Find("Formulario")) {
        feedback.formulario = *formulario;
        if (ScreenObject* inicio = formulario->Find("Inicio"))
            feedback.uiResumenSerie = ScreenKit::AddLabel(*inicio, "uiResumenSerie", "");
    }

    // Named apart so that the handlers below capture the form and the label themselves and not
    // controls.
    FormEngineBase& form = controls.form;
    Platform::Label& nombre = controls.nombre;
    controls.lista.onValueChanged.Add([&form, &feedback](int value) {
        // Feedback hears of the action before the form reacts, so the old save message is cleared
        // before the new group is loaded.
        feedback.Accion();
        form.OnValueChangeLista(value);
    });
    controls.usuario.onValueChanged.Add([&form, &nombre, &feedback](int value) {
        feedback.Accion();
        form.OnValueChangeUsuario(value);
        // Read after the form has handled the change; earlier it would still give the previous
        // athlete's name.
        nombre.text = form.currentUsuarioName();
    });
    // The button does not reach the engine directly. Feedback.Iniciar can ask about unsaved jumps
    // first, and the engine starts when onStart is raised. Saving has nothing to ask, so it goes
    // straight to the engine.
    controls.iniciar.onClick.Add([&feedback] { feedback.Iniciar(); });
    feedback.onStart.Add([&engine] { engine.StartJumps(); });
    controls.guardar.onClick.Add([&engine] { engine.Guardar(); });
}

}  // namespace Quenda::App
