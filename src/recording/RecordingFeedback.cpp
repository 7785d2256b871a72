#include "recording/RecordingFeedback.h"

#include <algorithm>
#include <memory>

#include "lists/BasicItemToggle.h"
#include "device/BluetoothManager.h"
#include "device/BluetoothReader.h"
#include "platform/locale/Locale.h"
#include "platform/log/Log.h"

namespace Quenda {

using Platform::Locale;

namespace {

// Written only on a change, so an unchanged screen stays unchanged for the presenter.
void SetText(const Platform::ObjectHandle<Platform::Label>& label, const std::string& text) {
    if (label && label->text != text) label->text = text;
}

void SetInteractable(const Platform::ObjectHandle<Platform::Button>& button, bool on) {
    if (button) button->interactable = on;
}

void SetShown(const Platform::ObjectHandle<Platform::Button>& button, bool shown) {
    if (button && button->gameObject().activeSelf() != shown) button->gameObject().SetActive(shown);
}

std::string Centimetres(float value) { return Locale::FormatNumber(value, "0.00") + " cm"; }
std::string Milliseconds(float seconds) { return Locale::FormatNumber(seconds * 1000.0f, "0") + " ms"; }

std::string Saltos(int n) { return std::to_string(n) + (n == 1 ? " salto" : " saltos"); }

std::string SaltosMedidos(int n) { return Saltos(n) + (n == 1 ? " medido" : " medidos"); }

std::string PreguntaConexionPerdida(int n) {
    if (n == 0) return "Se perdió la conexión. Aún no hay saltos medidos.";
    if (n == 1) return "Se perdió la conexión. ¿Guardar el salto medido?";
    return "Se perdió la conexión. ¿Guardar los " + SaltosMedidos(n) + "?";
}

}  // namespace

const TestEngine* RecordingFeedback::battery() const {
    return engine ? dynamic_cast<const TestEngine*>(engine.get()) : nullptr;
}

void RecordingFeedback::Start() { Refresh(); }

void RecordingFeedback::Update() { Refresh(); }

std::string RecordingFeedback::Prompt() const {
    if (!engine) return "";
    const EngineBase& e = *engine;
    const TestEngine* test = battery();
    const int recorded = static_cast<int>(e.currentEntrenamientos().size());
    const int expected = e.expectedJumps();
    if (e.runSaved()) return "Serie guardada";
    if (!e.run()) return test != nullptr ? "Elija el deportista y pulse «Iniciar test» (o Espacio)"
                                         : "Elija el deportista y pulse «Iniciar» (o Espacio)";
    if (e.runComplete()) return "Serie completa";
    if (e.linkLost()) return "Se perdió la conexión: " + SaltosMedidos(recorded);
    if (test != nullptr && test->betweenBlocks()) {
        return "Bloque " + std::to_string(test->currentIndex()) + " de " + std::to_string(test->testSteps.size()) +
               " completo: pulse «Siguiente bloque»";
    }
    if (!BluetoothReader::isReading()) return "Sin conexión con la plataforma: conéctela para seguir";
    if (e.waitTooLong()) {
        return "Sin salto desde hace " + std::to_string(static_cast<int>(e.esperaMaxima)) +
               " s: ¿está armada la plataforma?";
    }
    // A test on the mat's clock has no count: the jumps so far are told.
    if (expected <= 0) return "Salte ahora — salto " + std::to_string(recorded + 1);
    const std::string salto = "salto " + std::to_string(std::min(recorded + 1, expected)) + " de " + std::to_string(expected);
    if (test != nullptr) {
        return "Salte ahora — " + test->GetTipoSalto() + ", bloque " + std::to_string(test->currentIndex() + 1) + " de " +
               std::to_string(test->testSteps.size()) + " (" + salto + ")";
    }
    return "Salte ahora — " + salto;
}

void RecordingFeedback::Refresh() {
    if (!engine) return;
    const EngineBase& e = *engine;
    const TestEngine* test = battery();
    const bool open = e.runOpen();

    // The run's values are fixed while it is open, and the form shows so.
    if (form) {
        for (auto* dropdown : {form->listaDropdown.get(), form->usuarioDropdown.get(), form->saltoDropdown.get(),
                               form->despegueDropdown.get()}) {
            if (dropdown != nullptr) dropdown->interactable = !open;
        }
        if (form->uiComentario) form->uiComentario->interactable = !open;
    }
    if (repeticionesSlider) repeticionesSlider->interactable = !open;
    SetText(nombreText, e.run() ? e.run()->usuarioName : (form ? form->currentUsuarioName() : std::string()));

    SetText(uiPrompt, Prompt());
    SetText(uiGuardado, e.savePending() ? std::string(EngineBase::SavePendingText)
                        : e.saveFailed()  ? std::string(EngineBase::SaveFailedText)
                                          : e.savedMessage());
    RefreshFigures();

    const int recorded = static_cast<int>(e.currentEntrenamientos().size());
    SetInteractable(btnGuardar, open && !e.savePending() && recorded > 0 && (e.runComplete() || e.linkLost()));
    SetInteractable(btnDescartarSerie, open);
    SetShown(btnRearmar, e.waitTooLong());
    // The panel may be closed; the connection line still offers to reconnect.
    SetShown(btnReconectarEstado, open && e.linkLost());
    if (test != nullptr) {
        SetShown(btnNextStep, test->betweenBlocks() && !e.linkLost());
        SetInteractable(btnRepetirSaltos, test->CanRepeat());
    }
    if (atajoIniciar && btnIniciar) atajoIniciar->interactable = btnIniciar->interactable;
    if (atajoSuprimir) atajoSuprimir->interactable = open && SelectedRow() > 0;

    // The panel comes once per loss; it goes by itself once the device reads again.
    if (panelConexionPerdida) {
        const bool lost = e.linkLost();
        if (lost && !_lossShown) panelConexionPerdida->SetActive(true);
        if (!lost && panelConexionPerdida->activeSelf()) panelConexionPerdida->SetActive(false);
        _lossShown = lost;
        SetText(msjConexionPerdida, PreguntaConexionPerdida(recorded));
        SetInteractable(btnGuardarMedidos, lost && !e.savePending() && recorded > 0);
    }
    RefreshRows();
}

void RecordingFeedback::RefreshFigures() {
    const EngineBase& e = *engine;
    const auto& jumps = e.currentEntrenamientos();
    const std::optional<Models::Entrenamiento>& last = e.lastJump();
    if (!last) {
        SetText(uiUltimaAltura, "– cm");
        SetText(uiUltimoDetalle, "");
    } else {
        SetText(uiUltimaAltura, Centimetres(last->Altura));
        std::string detalle = "Vuelo " + Milliseconds(last->TiempoVuelo);
        if (last->TiempoContacto > 0.0f) {
            detalle += " · Contacto " + Milliseconds(last->TiempoContacto) + " · Q " + Locale::FormatNumber(last->Q, "0.00");
        }
        SetText(uiUltimoDetalle, detalle);
    }
    if (jumps.empty()) {
        SetText(uiResumen, "");
    } else {
        float best = jumps.front().Altura;
        float sum = 0.0f;
        for (const Models::Entrenamiento& jump : jumps) {
            best = std::max(best, jump.Altura);
            sum += jump.Altura;
        }
        SetText(uiResumen, "Mejor " + Centimetres(best) + " · Media " + Centimetres(sum / static_cast<float>(jumps.size())));
    }
    // Each new jump is brought into view: the rows are the shown children of the list, the
    // hidden template is none of them, so a jump's row is its position in the run.
    if (e.measuredCount() != _measuredShown) {
        if (_measuredShown >= 0 && scrollView && e.lastJumpPosition() >= 0) scrollView->scrollToRow = e.lastJumpPosition();
        _measuredShown = e.measuredCount();
    }
}

void RecordingFeedback::RefreshRows() {
    // A saved run, or one waiting to be saved, is closed: its rows can no longer be selected
    // or deleted.
    const bool locked = engine->runSaved() || engine->savePending();
    if (locked == _rowsLocked && !locked) return;
    _rowsLocked = locked;
    if (!engine->lientrenamientos || !engine->lientrenamientos->scrollContent) return;
    if (locked && toggleGroup && !toggleGroup->ActiveToggles().empty()) toggleGroup->SetAllTogglesOff();
    const Platform::ScreenObject& content = engine->lientrenamientos->scrollContent->gameObject();
    for (int i = 1; i < content.childCount(); ++i) {
        auto* row = content.GetChild(i).GetComponent<BasicItemToggle>();
        if (row == nullptr) continue;
        if (row->toggle && row->toggle->interactable() == locked) row->toggle->SetInteractable(!locked);
        if (row->btnDelete && row->btnDelete->interactable == locked) row->btnDelete->interactable = !locked;
    }
}

int RecordingFeedback::SelectedRow() const {
    if (!toggleGroup || !engine || !engine->lientrenamientos || !engine->lientrenamientos->scrollContent) return 0;
    const Platform::ScreenObject& content = engine->lientrenamientos->scrollContent->gameObject();
    for (Platform::ToggleCustom* toggle : toggleGroup->ActiveToggles()) {
        const Platform::ScreenObject* row = &toggle->gameObject();
        while (row != nullptr && row->parent() != &content) row = row->parent();
        if (row == nullptr || row->isDestroyQueued()) continue;
        const int number = row->GetSiblingIndex();
        if (number >= 1 && number <= static_cast<int>(engine->currentEntrenamientos().size())) return number;
    }
    return 0;
}

void RecordingFeedback::SuprimirSeleccion() {
    if (!engine || !engine->runOpen()) return;
    Accion();
    if (auto* test = dynamic_cast<TestEngine*>(engine.get())) {
        test->RepetirSaltos();
        return;
    }
    const int row = SelectedRow();
    if (row == 0) return;
    if (toggleGroup) toggleGroup->SetAllTogglesOff();
    engine->RemoveEntrenamiento(row);
}

void RecordingFeedback::AskDiscard(AfterDiscard after) {
    _afterDiscard = after;
    const int unsaved = engine->unsavedJumps();
    SetText(msjDescartar, unsaved == 1 ? std::string("Hay 1 salto sin guardar. ¿Descartarlo?")
                                       : "Hay " + Saltos(unsaved) + " sin guardar. ¿Descartarlos?");
    if (panelDescartar) panelDescartar->SetActive(true);
}

void RecordingFeedback::Volver() {
    if (panelDescartar && panelDescartar->activeSelf()) {
        Seguir();
        return;
    }
    if (engine && engine->unsavedJumps() > 0 && panelDescartar) {
        AskDiscard(AfterDiscard::Leave);
        return;
    }
    onLeave.Emit();
}

void RecordingFeedback::Iniciar() {
    Accion();
    if (engine && engine->unsavedJumps() > 0 && panelDescartar) {
        AskDiscard(AfterDiscard::Start);
        return;
    }
    onStart.Emit();
}

void RecordingFeedback::DescartarSerie() {
    if (!engine || !engine->runOpen()) return;
    if (engine->unsavedJumps() > 0 && panelDescartar) {
        AskDiscard(AfterDiscard::Stay);
        return;
    }
    engine->Descartar();
}

void RecordingFeedback::ConfirmarDescarte() {
    if (panelDescartar) panelDescartar->SetActive(false);
    if (engine) {
        Platform::Log::Info("Serie descartada con " + std::to_string(engine->unsavedJumps()) + " saltos sin guardar");
        engine->Descartar();
    }
    if (_afterDiscard == AfterDiscard::Leave) onLeave.Emit();
    if (_afterDiscard == AfterDiscard::Start) onStart.Emit();
}

void RecordingFeedback::Seguir() {
    if (panelDescartar) panelDescartar->SetActive(false);
}

void RecordingFeedback::GuardarMedidos() {
    if (!engine || !engine->linkLost()) return;
    // A save that waits for another program's lock is made: the question is answered.
    if ((engine->Guardar() || engine->savePending()) && panelConexionPerdida) panelConexionPerdida->SetActive(false);
}

void RecordingFeedback::Reconectar() {
    const std::shared_ptr<Platform::LinkDevice> device = BluetoothReader::CurrentDevice();
    if (!device || device->isConnected() || device->isConnecting()) return;
    BluetoothManager::PrepararDispositivo(*device);
    device->connect();
}

void RecordingFeedback::CerrarAviso() {
    if (panelConexionPerdida) panelConexionPerdida->SetActive(false);
}

void RecordingFeedback::Accion() {
    if (engine) engine->ForgetSavedMessage();
}

}  // namespace Quenda
