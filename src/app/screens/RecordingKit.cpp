#include "app/screens/RecordingKit.h"

#include <utility>

#include "app/screens/ScreenKit.h"
#include "device/StatusConnection.h"
#include "platform/controls/RectBox.h"
#include "platform/controls/ScrollView.h"

namespace Quenda::App {

using namespace Platform;

ScreenObject& RecordingKit::AddConnectionState(ScreenObject& parent, std::string name, std::string caption) {
    ScreenObject& line = ScreenKit::AddLine(parent, std::move(name), std::move(caption));
    auto& status = line.AddComponent<StatusConnection>();
    status.statusIndicator = ScreenKit::AddStatusIndicator(line);
    status.statusText = ScreenKit::AddLabel(line, "statusText", "Sin conexión");
    return line;
}

void RecordingKit::AddReconnect(ScreenObject& line, RecordingFeedback& feedback) {
    feedback.btnReconectarEstado = ScreenKit::AddButton(line, "btnReconectarEstado", "Reconectar");
    feedback.btnReconectarEstado->gameObject().SetActive(false);
    feedback.btnReconectarEstado->onClick.Add([&feedback] { feedback.Reconectar(); });
}

void RecordingKit::AddFigures(ScreenObject& root, RecordingFeedback& feedback) {
    // The last jump on the left in large type; on the right what happens now and the run so far.
    ScreenObject& figuras = ScreenKit::AddRow(root, "Figuras", 24.0f);
    ScreenObject& ultimo = figuras.AddChild("Ultimo");
    ultimo.AddComponent<RectBox>();
    Label& altura = ScreenKit::AddLabel(ultimo, "uiUltimaAltura", "– cm");
    altura.fontSize = FigureFontSize;
    feedback.uiUltimaAltura = altura;
    feedback.uiUltimoDetalle = ScreenKit::AddLabel(ultimo, "uiUltimoDetalle", "");

    ScreenObject& ahora = figuras.AddChild("Ahora");
    ahora.AddComponent<RectBox>();
    Label& prompt = ScreenKit::AddLabel(ahora, "uiPrompt", "");
    prompt.fontSize = PromptFontSize;
    feedback.uiPrompt = prompt;
    feedback.uiResumen = ScreenKit::AddLabel(ahora, "uiResumen", "");
    feedback.btnRearmar = ScreenKit::AddButton(ahora, "btnRearmar", "Armar de nuevo");
    feedback.btnRearmar->gameObject().SetActive(false);
    feedback.btnRearmar->onClick.Add([&feedback] {
        if (feedback.engine) feedback.engine->Rearmar();
    });
}

void RecordingKit::AddSavedMessage(ScreenObject& root, RecordingFeedback& feedback) {
    feedback.uiGuardado = ScreenKit::AddLabel(root, "uiGuardado", "", Color{0.0f, 0.45f, 0.0f, 1.0f});
}

void RecordingKit::AddPanels(ScreenObject& root, RecordingFeedback& feedback) {
    ScreenObject& perdida = ScreenKit::AddModalPanel(root, "panelConexionPerdida");
    feedback.panelConexionPerdida = perdida;
    feedback.msjConexionPerdida = ScreenKit::AddLabel(perdida, "msjConexionPerdida", "");
    AddConnectionState(perdida, "EstadoConexion", "Estado:");
    ScreenObject& botonesPerdida = ScreenKit::AddRow(perdida, "Botones", 12.0f);
    feedback.btnGuardarMedidos = ScreenKit::AddButton(botonesPerdida, "btnGuardarMedidos", "Guardar");
    feedback.btnGuardarMedidos->onClick.Add([&feedback] { feedback.GuardarMedidos(); });
    ScreenKit::AddButton(botonesPerdida, "btnReconectar", "Reconectar").onClick.Add([&feedback] { feedback.Reconectar(); });
    ScreenKit::AddButton(botonesPerdida, "btnCerrarAviso", "Cerrar").onClick.Add([&feedback] { feedback.CerrarAviso(); });
    perdida.GetComponent<RectBox>()->onDismiss.Add([&feedback] { feedback.CerrarAviso(); });

    ScreenObject& descartar = ScreenKit::AddModalPanel(root, "panelDescartar");
    feedback.panelDescartar = descartar;
    feedback.msjDescartar = ScreenKit::AddLabel(descartar, "msjDescartar", "");
    ScreenObject& botones = ScreenKit::AddRow(descartar, "Botones", 12.0f);
    ScreenKit::AddButton(botones, "btnDescartar", "Descartar").onClick.Add([&feedback] { feedback.ConfirmarDescarte(); });
    ScreenKit::AddButton(botones, "btnSeguir", "Seguir").onClick.Add([&feedback] { feedback.Seguir(); });
    descartar.GetComponent<RectBox>()->onDismiss.Add([&feedback] { feedback.Seguir(); });
}

void RecordingKit::AddShortcuts(ScreenObject& root, RecordingFeedback& feedback, Button& iniciar) {
    auto& espacio = root.AddChild("atajoIniciar").AddComponent<KeyShortcut>();
    espacio.key = Key::Space;
    espacio.onPressed.Add([&iniciar] { iniciar.Click(); });
    feedback.atajoIniciar = espacio;
    feedback.btnIniciar = iniciar;
    auto& suprimir = root.AddChild("atajoSuprimir").AddComponent<KeyShortcut>();
    suprimir.key = Key::Delete;
    suprimir.interactable = false;
    suprimir.onPressed.Add([&feedback] { feedback.SuprimirSeleccion(); });
    feedback.atajoSuprimir = suprimir;
}

ScreenObject& RecordingKit::AddFooter(ScreenObject& root, RecordingFeedback& feedback) {
    ScreenObject& footer = ScreenKit::AddRow(root, "Acciones", 12.0f);
    footer.GetComponent<RectBox>()->footer = true;
    feedback.btnDescartarSerie = ScreenKit::AddButton(footer, "btnDescartarSerie", "Descartar");
    feedback.btnDescartarSerie->interactable = false;
    feedback.btnDescartarSerie->onClick.Add([&feedback] { feedback.DescartarSerie(); });
    return footer;
}

void RecordingKit::AddBack(ScreenObject& footer, UIUtility& utility, RecordingFeedback& feedback,
                           std::string previousScreen) {
    ScreenKit::AddButton(footer, "btnBack", "Volver").onClick.Add([&utility] { utility.Back(); });
    utility.onBack.Add([&feedback] { feedback.Volver(); });
    feedback.onLeave.Add([&utility, previousScreen = std::move(previousScreen)] { utility.LoadScene(previousScreen); });
}

void RecordingKit::WireRun(EngineBase& engine, RecordingFeedback& feedback, const RunControls& controls) {
    engine.form = controls.form;
    engine.lientrenamientos = controls.list;
    engine.nombreText = controls.nombre;

    feedback.engine = engine;
    feedback.form = controls.form;
    feedback.nombreText = controls.nombre;
    feedback.btnGuardar = controls.guardar;
    feedback.toggleGroup = controls.group;
    feedback.scrollView = *controls.scroll.object.GetComponent<Platform::ScrollView>();

    FormEngineBase& form = controls.form;
    Platform::Label& nombre = controls.nombre;
    controls.lista.onValueChanged.Add([&form, &feedback](int value) {
        feedback.Accion();
        form.OnValueChangeLista(value);
    });
    controls.usuario.onValueChanged.Add([&form, &nombre, &feedback](int value) {
        feedback.Accion();
        form.OnValueChangeUsuario(value);
        nombre.text = form.currentUsuarioName();
    });
    controls.iniciar.onClick.Add([&feedback] { feedback.Iniciar(); });
    feedback.onStart.Add([&engine] { engine.StartJumps(); });
    controls.guardar.onClick.Add([&engine] { engine.Guardar(); });
}

}  // namespace Quenda::App
