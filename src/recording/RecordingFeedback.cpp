// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording/RecordingFeedback.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "lists/BasicItemToggle.h"
#include "platform/controls/RectBox.h"
#include "device/BluetoothManager.h"
#include "device/BluetoothReader.h"
#include "platform/locale/Locale.h"
#include "platform/log/Log.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/SecondWindow.h"
#include "records/GlobalConfiguration.h"

namespace Quenda {

using Platform::Locale;

namespace {

// Written only on a change, so an unchanged screen stays unchanged for the presenter.
void SetText(const Platform::ObjectHandle<Platform::Label>& label, const std::string& text) {
    // A handle that is not set is passed over, here and in the helpers below, so a screen may be
    // built without some of these controls.
    if (label && label->text != text) label->text = text;
}

void SetInteractable(const Platform::ObjectHandle<Platform::Button>& button, bool on) {
    if (button) button->interactable = on;
}

void SetReason(const Platform::ObjectHandle<Platform::Button>& button, const std::string& reason) {
    if (button && button->disabledReason != reason) button->disabledReason = reason;
}

// Why a run cannot be saved now, told to whoever presses "Guardar" anyway; empty when it can.
std::string GuardarReason(const EngineBase& e, bool open, int recorded, bool saveable) {
    // The first test that holds gives the reason, so the order matters: a save under way is told
    // before the run's state, and a run with no jumps is told so rather than called incomplete.
    if (saveable) return "";
    if (e.savePending()) return "La serie se está guardando";
    if (!open) return "No hay una serie en curso";
    if (recorded == 0) return "Todavía no hay saltos medidos";
    return "La serie aún no está completa";
}

// Why "Guardar y siguiente" waits when the run could be saved.
constexpr const char* NoSiguienteTexto = "No hay un deportista siguiente en el grupo";

void SetShown(const Platform::ObjectHandle<Platform::Button>& button, bool shown) {
    if (button && button->gameObject().activeSelf() != shown) button->gameObject().SetActive(shown);
}

std::string Centimetres(float value) { return Locale::FormatNumber(value, "0.00") + " cm"; }
// Times are kept in seconds and shown as whole milliseconds: 0.512 becomes "512 ms".
std::string Milliseconds(float seconds) { return Locale::FormatNumber(seconds * 1000.0f, "0") + " ms"; }

std::string Saltos(int n) { return std::to_string(n) + (n == 1 ? " salto" : " saltos"); }

std::string SaltosMedidos(int n) { return Saltos(n) + (n == 1 ? " medido" : " medidos"); }

// Zero, one and several jumps each need their own sentence, and with zero there is nothing to
// save, so no question is put.
std::string PreguntaConexionPerdida(int n) {
    if (n == 0) return "Se perdió la conexión. Aún no hay saltos medidos.";
    if (n == 1) return "Se perdió la conexión. ¿Guardar el salto medido?";
    return "Se perdió la conexión. ¿Guardar los " + SaltosMedidos(n) + "?";
}

// The kind's initials, or its name where it has none.
std::string Iniciales(const std::string& tipoSalto) {
    const std::string iniciales = Configuration::GlobalConfiguration::GetIniciales(tipoSalto);
    return iniciales.empty() ? tipoSalto : iniciales;
}

// "SJ mejor 30,00 cm · media 29,50 cm" per block that holds jumps, one block a line: the
// kinds of a battery are never mixed in one figure.
std::string ResumenPorBloque(const TestEngine& test) {
    std::string text;
    for (const auto& block : test.testSteps) {
        float best = 0.0f;
        float sum = 0.0f;
        int count = 0;
        for (const TestStep& step : block) {
            // A step still to be jumped, or emptied to be repeated, holds no jump and counts
            // neither for the best nor for the mean.
            if (!step.entrenamiento) continue;
            // The first jump sets the best outright and later ones are compared with it. Heights
            // 30 and 29 give best 30, sum 59, count 2 and so a mean of 29.5.
            best = count == 0 ? step.entrenamiento->Altura : std::max(best, step.entrenamiento->Altura);
            sum += step.entrenamiento->Altura;
            ++count;
        }
        // A block without jumps gets no line, which also keeps the division by count below away
        // from zero.
        if (count == 0 || block.empty()) continue;
        if (!text.empty()) text += "\n";
        text += Configuration::GlobalConfiguration::GetIniciales(block.front().tipoSalto) + " mejor " + Centimetres(best) +
                " · media " + Centimetres(sum / static_cast<float>(count));
    }
    return text;
}

}  // namespace

// Null both without an engine and with an engine of another mode; the callers take null to mean
// that the run is not a battery.
const TestEngine* RecordingFeedback::battery() const {
    return engine ? dynamic_cast<const TestEngine*>(engine.get()) : nullptr;
}

void RecordingFeedback::Start() { Refresh(); }

void RecordingFeedback::OnDestroy() {
    // The athlete's window follows this screen: it goes with it.
    if (_ownsWindow) Platform::SecondWindow::Close();
}

float RecordingFeedback::ForWindow(const TypeSize& size, int windowHeight) {
    // Below 720 lines the size stays fixed; above, it grows in a straight line through the 1080
    // size and past it. With sizes 40 and 60, a height of 900 gives 40 + 20 * 180 / 360 = 50, and
    // 1440 gives 80.
    if (windowHeight <= 720) return size.upTo720;
    return size.upTo720 + (size.at1080 - size.upTo720) * static_cast<float>(windowHeight - 720) / 360.0f;
}

void RecordingFeedback::Update() {
    const int height = Platform::Screen::height();
    for (const auto& [label, type] : {std::pair{uiUltimaAltura, figureType}, std::pair{uiPrompt, promptType},
                                      std::pair{uiCola, colaType}}) {
        // A type size left at its default of zero means the label keeps the font size it was built
        // with.
        if (!label || type.upTo720 <= 0.0f) continue;
        const float fontSize = ForWindow(type, height);
        if (label->fontSize.get() != fontSize) label->fontSize = fontSize;
    }
    Refresh();
}

// The states are tested in order of precedence and the first that holds gives the text, so moving
// a test changes what the coach reads when several hold at once.
std::string RecordingFeedback::Prompt() const {
    if (!engine) return "";
    const EngineBase& e = *engine;
    const TestEngine* test = battery();
    const int recorded = static_cast<int>(e.currentEntrenamientos().size());
    const int expected = e.expectedJumps();
    // A saved run still has its setup in run(), so this test has to come before the one for a
    // missing run and before the one for a complete run.
    if (e.runSaved()) return e.SavedPrompt();
    if (!e.run()) return test != nullptr ? "Elija el deportista y pulse «Iniciar test» (o Espacio)"
                                         : "Elija el deportista y pulse «Iniciar» (o Espacio)";
    // Completeness goes before the lost connection: once all the jumps are in, losing the device
    // no longer matters to the prompt.
    if (e.runComplete()) return e.CompletePrompt();
    if (e.linkLost()) return "Se perdió la conexión: " + SaltosMedidos(recorded);
    // The index is printed as it is here, whereas the jump prompt below adds one. With index 1 of
    // 3 blocks this reads "Bloque 1 de 3 completo", and once the battery goes on the prompt names
    // "bloque 2 de 3".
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
    // A battery being repeated fills emptied steps: the position is the step's, not the count.
    const int position = test != nullptr ? test->CalculateIndex() + 1 : recorded + 1;
    // The position is capped at the expected number, so five jumps recorded out of five can never
    // read "salto 6 de 5".
    const std::string salto = "salto " + std::to_string(std::min(position, expected)) + " de " + std::to_string(expected);
    if (test != nullptr) {
        return "Salte ahora — " + test->GetTipoSalto() + ", bloque " + std::to_string(test->currentIndex() + 1) + " de " +
               std::to_string(test->testSteps.size()) + " (" + salto + ")";
    }
    return "Salte ahora — " + salto;
}

// Runs on every frame, so each step either compares before it writes or can be repeated without
// harm. The order counts: name, prompt and figures are written first, because the athlete's view
// further down copies them from their labels.
void RecordingFeedback::Refresh() {
    if (!engine) return;
    const EngineBase& e = *engine;
    const TestEngine* test = battery();
    const bool open = e.runOpen();

    // The run's values are fixed while it is open, and the form shows so.
    if (form) {
        // The raw pointers let one loop cover the four drop-downs, with a null one skipped.
        for (auto* dropdown : {form->listaDropdown.get(), form->usuarioDropdown.get(), form->saltoDropdown.get(),
                               form->despegueDropdown.get()}) {
            if (dropdown != nullptr) dropdown->interactable = !open;
        }
        if (form->uiComentario) form->uiComentario->interactable = !open;
    }
    if (repeticionesSlider) repeticionesSlider->interactable = !open;
    // A saved run is closed: the label follows the drop-down, which may name the next athlete.
    SetText(nombreText, open ? e.run()->usuarioName : (form ? form->currentUsuarioName() : std::string()));
    // Comes before Cola(), which looks the athlete up in this set, so the mark shows in the same
    // frame as the save. The set absorbs the repeated inserts while the saved run stays, and an ID
    // of 0 is not recorded.
    if (e.runSaved() && e.run()->usuarioID != 0) _probados.insert(e.run()->usuarioID);
    SetText(uiCola, Cola());
    // Called every frame, but it acts only when the run opens or closes.
    Fold(open);
    if (open) {
        const RunSetup& setup = *e.run();
        // Initials: the line shares its width with "Iniciar" and the athlete's name. A battery
        // names its blocks' kinds, not the kind its form happens to hold; its length never
        // changes and the prompt counts its jumps.
        const TestEngine* test = battery();
        std::string resumen;
        if (test != nullptr) {
            for (const auto& block : test->testSteps) {
                // The kind is read from the block's first step, so an empty block has none to
                // name.
                if (block.empty()) continue;
                if (!resumen.empty()) resumen += ", ";
                resumen += Iniciales(block.front().tipoSalto);
            }
        } else {
            resumen = Iniciales(setup.tipoSalto);
        }
        if (setup.despegue && !setup.despegue->empty()) resumen += " · " + *setup.despegue;
        if (test == nullptr) resumen += " · " + e.RunLength();
        if (!setup.comentario.empty()) resumen += " · " + setup.comentario;
        SetText(uiResumenSerie, resumen);
    } else {
        SetText(uiResumenSerie, "");
    }
    // Stricter than the condition for "Guardar" below: the run must be complete, and a lost
    // connection does not excuse the missing jumps.
    const bool puedeGuardar = open && !e.savePending() && e.runComplete() && !e.currentEntrenamientos().empty();
    const bool haySiguiente = form && !form->nombreDeportista(1).empty();
    SetInteractable(btnGuardarSiguiente, puedeGuardar && haySiguiente);
    const int measured = static_cast<int>(e.currentEntrenamientos().size());
    // The run's own obstacle is told first; the missing next athlete is mentioned only when the
    // run itself could be saved.
    SetReason(btnGuardarSiguiente, !puedeGuardar ? GuardarReason(e, open, measured, false)
                                   : !haySiguiente ? std::string(NoSiguienteTexto)
                                                   : std::string());
    SetInteractable(btnAnterior, !open && form && !form->nombreDeportista(-1).empty());
    // With nobody chosen, position 0, any athlete in the group is enough to step forward.
    // Otherwise there must be one after the current: at 20 of 20 the button is off.
    SetInteractable(btnSiguiente, !open && form && (form->posicionDeportista() == 0 ? form->deportistasEnGrupo() > 0
                                                                                    : !form->nombreDeportista(1).empty()));

    SetText(uiPrompt, Prompt());
    // A pending save hides an earlier failure, and a failure hides the message of an earlier
    // success.
    SetText(uiGuardado, e.savePending() ? std::string(EngineBase::SavePendingText)
                        : e.saveFailed()  ? std::string(EngineBase::SaveFailedText)
                                          : e.savedMessage());
    RefreshFigures();
    if (vistaShown() || windowShown()) {
        // The references below need a string that outlives the expression, for a screen without
        // that label; fallback serves the prompt in the same way and is filled only when there is
        // no prompt label.
        static const std::string kNone;
        const std::string& name = nombreText ? nombreText->text.get() : kNone;
        const std::string& figure = uiUltimaAltura ? uiUltimaAltura->text.get() : kNone;
        const std::string fallback = uiPrompt ? std::string() : Prompt();
        const std::string& prompt = uiPrompt ? uiPrompt->text.get() : fallback;
        // The separate window takes precedence, and the labels of the view inside the screen are
        // written only when no window is open.
        if (windowShown()) {
            // Compared first: a frame in which nothing changed copies nothing.
            const Platform::SecondWindow::Lines& shown = Platform::SecondWindow::lines();
            if (shown.heading != name || shown.message != prompt || shown.figure != figure)
                Platform::SecondWindow::Show({name, prompt, figure});
        } else {
            SetText(uiVistaNombre, name);
            SetText(uiVistaPrompt, prompt);
            SetText(uiVistaAltura, figure);
        }
    }

    const int recorded = static_cast<int>(e.currentEntrenamientos().size());
    // A lost connection lets a shorter run be saved. With 3 jumps of 5 and the device gone,
    // "Guardar" is on while "Guardar y siguiente" stays off.
    const bool guardable = open && !e.savePending() && recorded > 0 && (e.runComplete() || e.linkLost());
    SetInteractable(btnGuardar, guardable);
    SetReason(btnGuardar, GuardarReason(e, open, recorded, guardable));
    SetInteractable(btnDescartarSerie, open);
    SetShown(btnRearmar, e.waitTooLong());
    // The panel may be closed; the connection line still offers to reconnect.
    SetShown(btnReconectarEstado, open && e.linkLost());
    if (test != nullptr) {
        SetShown(btnNextStep, test->betweenBlocks() && !e.linkLost());
        SetInteractable(btnRepetirSaltos, test->CanRepeat());
    }
    if (atajoIniciar && btnIniciar) {
        // On an open battery the key moves to the next block, so it follows the pause between
        // blocks; otherwise it follows the "Iniciar" button. Espacio() makes the same choice and
        // the two must agree.
        atajoIniciar->interactable = test != nullptr && open ? test->betweenBlocks() && !e.linkLost() : static_cast<bool>(btnIniciar->interactable);
    }
    if (atajoSuprimir) atajoSuprimir->interactable = open && SelectedRow() > 0;

    // The panel comes once per loss; it goes by itself once the device reads again.
    if (panelConexionPerdida) {
        const bool lost = e.linkLost();
        // _lossShown holds the state of the previous frame, so the panel opens only on the change
        // to lost. Without it, a panel closed by the coach would open again on the next frame.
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
    // Before the first jump a dash stands in place of a height, so that a missing measure is not
    // read as zero.
    if (!last) {
        SetText(uiUltimaAltura, "– cm");
        SetText(uiUltimoDetalle, "");
    } else {
        SetText(uiUltimaAltura, Centimetres(last->Altura));
        std::string detalle = "Vuelo " + Milliseconds(last->TiempoVuelo);
        // Contact time and Q are shown only for a jump with a contact time above zero and at a
        // position where the engine counts contact.
        if (last->TiempoContacto > 0.0f && e.ContactCounts(e.lastJumpPosition())) {
            detalle += " · Contacto " + Milliseconds(last->TiempoContacto) + " · Q " + Locale::FormatNumber(last->Q, "0.00");
        }
        SetText(uiUltimoDetalle, detalle);
    }
    if (jumps.empty()) {
        SetText(uiResumen, "");
    } else if (const TestEngine* test = battery()) {
        SetText(uiResumen, ResumenPorBloque(*test));
    } else {
        // Starting from the first jump's height, not from zero, makes the best a measured value;
        // the list is known not to be empty here.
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
        // The count shown starts at -1, so the first refresh only takes note of it and does not
        // scroll. A negative position means there is no row to bring into view.
        if (_measuredShown >= 0 && scrollView && e.lastJumpPosition() >= 0) scrollView->scrollToRow = e.lastJumpPosition();
        _measuredShown = e.measuredCount();
    }
}

void RecordingFeedback::RefreshRows() {
    // A saved run, or one waiting to be saved, is closed: its rows can no longer be selected
    // or deleted.
    const bool locked = engine->runSaved() || engine->savePending();
    // Only the unlocked, unchanged state ends early. While locked, the pass is repeated each
    // frame, so a row built after the lock is locked too; on unlocking it runs once to give the
    // rows back.
    if (locked == _rowsLocked && !locked) return;
    _rowsLocked = locked;
    if (!engine->lientrenamientos || !engine->lientrenamientos->scrollContent) return;
    // Clears the selection on locking, so no row stays marked for an action that is no longer open
    // to it.
    if (locked && toggleGroup && !toggleGroup->ActiveToggles().empty()) toggleGroup->SetAllTogglesOff();
    const Platform::ScreenObject& content = engine->lientrenamientos->scrollContent->gameObject();
    // Child 0 is the hidden template, so the jumps' rows begin at 1.
    for (int i = 1; i < content.childCount(); ++i) {
        auto* row = content.GetChild(i).GetComponent<BasicItemToggle>();
        if (row == nullptr) continue;
        if (row->toggle && row->toggle->interactable() == locked) row->toggle->SetInteractable(!locked);
        if (row->btnDelete && row->btnDelete->interactable == locked) row->btnDelete->interactable = !locked;
    }
}

// Gives the number of the selected jump counted from 1, or 0 when none is selected. The template
// takes index 0, so the row's sibling index is already the jump's number: child 3 is the third
// jump.
int RecordingFeedback::SelectedRow() const {
    if (!toggleGroup || !engine || !engine->lientrenamientos || !engine->lientrenamientos->scrollContent) return 0;
    const Platform::ScreenObject& content = engine->lientrenamientos->scrollContent->gameObject();
    for (Platform::ToggleCustom* toggle : toggleGroup->ActiveToggles()) {
        // The toggle may sit deep inside its row, so the search climbs until it reaches the direct
        // child of the list. Reaching the top without finding it means the toggle belongs
        // elsewhere.
        const Platform::ScreenObject* row = &toggle->gameObject();
        while (row != nullptr && row->parent() != &content) row = row->parent();
        // A row queued for destruction is still among the children, but its jump must not be acted
        // on again.
        if (row == nullptr || row->isDestroyQueued()) continue;
        const int number = row->GetSiblingIndex();
        if (number >= 1 && number <= static_cast<int>(engine->currentEntrenamientos().size())) return number;
    }
    return 0;
}

void RecordingFeedback::SuprimirSeleccion() {
    if (!engine || !engine->runOpen()) return;
    Accion();
    // A battery takes its own path: its engine handles the repetition, and the row number is not
    // used.
    if (auto* test = dynamic_cast<TestEngine*>(engine.get())) {
        test->RepetirSaltos();
        return;
    }
    const int row = SelectedRow();
    if (row == 0) return;
    // The row number is read before this, since clearing the toggles would make SelectedRow()
    // return 0.
    if (toggleGroup) toggleGroup->SetAllTogglesOff();
    engine->RemoveEntrenamiento(row);
}

void RecordingFeedback::AskDiscard(AfterDiscard after) {
    // The action is kept until ConfirmarDescarte() carries it out. The engine is used unchecked
    // here, so a caller must have made sure that there is one.
    _afterDiscard = after;
    const int unsaved = engine->unsavedJumps();
    SetText(msjDescartar, unsaved == 1 ? std::string("Hay 1 salto sin guardar. ¿Descartarlo?")
                                       : "Hay " + Saltos(unsaved) + " sin guardar. ¿Descartarlos?");
    if (panelDescartar) panelDescartar->SetActive(true);
}

// Both parts are needed: the window may have been opened elsewhere, or closed since without
// passing through this screen.
bool RecordingFeedback::windowShown() const { return _ownsWindow && Platform::SecondWindow::isOpen(); }

void RecordingFeedback::AlternarVista() {
    if (windowShown()) {
        Platform::SecondWindow::Close();
        _ownsWindow = false;
        return;
    }
    // The athlete's own window where the desktop can open one; the screen's own view otherwise.
    if (!vistaShown() && Platform::SecondWindow::Open()) {
        _ownsWindow = true;
        Refresh();
        return;
    }
    if (!vistaDeportista) return;
    Platform::ScreenObject& root = gameObject();
    if (vistaShown()) {
        vistaDeportista->SetActive(false);
        // Only the parts that the view itself hid come back; one already hidden before stays
        // hidden.
        for (const auto& part : _underView)
            if (part) part->SetActive(true);
        _underView.clear();
        return;
    }
    // The keys and the panels stay: the run goes on from the keyboard under the view.
    for (int i = 0; i < root.childCount(); ++i) {
        Platform::ScreenObject& part = root.GetChild(i);
        // Parts already inactive are left out of _underView, so leaving the view does not reveal
        // them.
        if (&part == vistaDeportista.get() || !part.activeSelf()) continue;
        if (part.GetComponent<Platform::KeyShortcut>() != nullptr) continue;
        if (const auto* box = part.GetComponent<Platform::RectBox>(); box != nullptr && box->modal.get()) continue;
        if (part.GetComponent<Platform::RectBox>() == nullptr && part.GetComponent<Platform::Label>() == nullptr) continue;
        _underView.emplace_back(part);
        part.SetActive(false);
    }
    vistaDeportista->SetActive(true);
    Refresh();
}

void RecordingFeedback::Volver() {
    // Each press undoes one layer: first the athlete's view, then an open question, and only then
    // does it ask about the jumps or leave.
    if (vistaShown() || windowShown()) {
        AlternarVista();
        return;
    }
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
    // The old save message goes even if the coach then decides not to start.
    Accion();
    if (engine && engine->unsavedJumps() > 0 && panelDescartar) {
        AskDiscard(AfterDiscard::Start);
        return;
    }
    onStart.Emit();
}

void RecordingFeedback::Fold(bool folded) {
    if (folded == _folded || !formulario) return;
    _folded = folded;
    // The line left has the form's whole width, not one column of its grid.
    auto* grid = formulario->GetComponent<Platform::RectBox>();
    if (folded) {
        if (grid != nullptr) {
            // The column count is read before it is overwritten, because unfolding restores the
            // form's grid from it.
            _unfoldedColumns = grid->columns;
            grid->columns = 1;
        }
        _foldedLines.clear();
        for (int i = 0; i < formulario->childCount(); ++i) {
            Platform::ScreenObject& line = formulario->GetChild(i);
            // Lines hidden for another reason are not remembered, so unfolding shows just those
            // that folding hid.
            if (line.name() == "Inicio" || !line.activeSelf()) continue;
            _foldedLines.emplace_back(line);
            line.SetActive(false);
        }
        return;
    }
    if (grid != nullptr) grid->columns = _unfoldedColumns;
    for (const auto& line : _foldedLines)
        if (line) line->SetActive(true);
    _foldedLines.clear();
}

std::string RecordingFeedback::Cola() const {
    if (!form || form->deportistasEnGrupo() == 0) return "No hay deportistas en el grupo";
    const int total = form->deportistasEnGrupo();
    // Position counts from 1, and 0 means that no athlete of the group is chosen.
    const int position = form->posicionDeportista();
    // Short enough to stay whole beside the queue's buttons on a 1024-pixel window.
    std::string text = position == 0 ? "Ninguno elegido de " + std::to_string(total)
                                     : std::to_string(position) + " de " + std::to_string(total);
    if (position != 0 && _probados.count(form->currentUsuarioID()) != 0) text += " (ya probado hoy)";
    const std::string siguiente = form->nombreDeportista(1);
    text += siguiente.empty() ? " · último del grupo" : " · siguiente: " + siguiente;
    return text;
}

void RecordingFeedback::GuardarYSiguiente() {
    if (!engine || !form || !engine->runOpen() || !engine->runComplete() || engine->savePending()) return;
    // If the save fails or has to wait, the athlete stays chosen and the queue does not move on.
    if (!engine->Guardar()) return;
    form->MoverDeportista(1);
}

void RecordingFeedback::CambiarDeportista(int step) {
    if (!engine || !form || engine->runOpen()) return;
    // While the question about discarding is open, the keys must not change the athlete behind it.
    if (panelDescartar && panelDescartar->activeSelf()) return;
    // The save message is dropped only if the athlete really changed; at the end of the queue it
    // stays.
    if (form->MoverDeportista(step)) Accion();
}

void RecordingFeedback::AvancePagina() {
    if (!engine) return;
    // An open run never reaches the plain step to the next athlete: if it is not complete,
    // GuardarYSiguiente() returns without doing anything.
    if (engine->runOpen()) {
        GuardarYSiguiente();
        return;
    }
    CambiarDeportista(1);
}

void RecordingFeedback::Intro() {
    // "Guardar" can also be pressed for a run cut short by a lost connection, so completeness is
    // tested again: Enter alone does not save a shortened run.
    if (btnGuardar && btnGuardar->interactable && engine && engine->runComplete()) engine->Guardar();
}

void RecordingFeedback::Espacio() {
    if (!engine) return;
    if (auto* test = dynamic_cast<TestEngine*>(engine.get()); test != nullptr && engine->runOpen()) {
        // Returning here, rather than falling through, keeps the key from starting a new run over
        // an open battery.
        if (!test->betweenBlocks() || engine->linkLost()) return;
        Accion();
        test->NextStep();
        return;
    }
    // Not a click: under the athlete's view the button is hidden, and the key still starts.
    if (btnIniciar && btnIniciar->interactable) Iniciar();
}

void RecordingFeedback::DescartarSerie() {
    if (!engine || !engine->runOpen()) return;
    // A run without unsaved jumps is dropped without a question.
    if (engine->unsavedJumps() > 0 && panelDescartar) {
        AskDiscard(AfterDiscard::Stay);
        return;
    }
    engine->Descartar();
}

void RecordingFeedback::ConfirmarDescarte() {
    if (panelDescartar) panelDescartar->SetActive(false);
    if (engine) {
        // The count is logged before the run is discarded, while the engine still holds its jumps.
        Platform::Log::Info("Serie descartada con " + std::to_string(engine->unsavedJumps()) + " saltos sin guardar");
        engine->Descartar();
    }
    // The signals come after the discard, so whoever leaves or starts on them no longer finds the
    // old run open.
    if (_afterDiscard == AfterDiscard::Leave) onLeave.Emit();
    if (_afterDiscard == AfterDiscard::Start) onStart.Emit();
}

void RecordingFeedback::Seguir() {
    // The run is left as it was. The remembered action is not cleared, but the next question
    // overwrites it before it can be used.
    if (panelDescartar) panelDescartar->SetActive(false);
}

void RecordingFeedback::GuardarMedidos() {
    if (!engine || !engine->linkLost()) return;
    // A save that waits for another program's lock is made: the question is answered.
    if ((engine->Guardar() || engine->savePending()) && panelConexionPerdida) panelConexionPerdida->SetActive(false);
}

void RecordingFeedback::Reconectar() {
    const std::shared_ptr<Platform::LinkDevice> device = BluetoothReader::CurrentDevice();
    // A device already connected, or in the middle of connecting, is left alone, so repeated
    // presses do not begin a second attempt.
    if (!device || device->isConnected() || device->isConnecting()) return;
    // The device is prepared before the connection is asked for.
    BluetoothManager::PrepararDispositivo(*device);
    device->connect();
}

void RecordingFeedback::CerrarAviso() {
    // Closing the panel changes neither the run nor _lossShown, so the notice stays away until the
    // connection has come back and been lost again.
    if (panelConexionPerdida) panelConexionPerdida->SetActive(false);
}

void RecordingFeedback::Accion() {
    if (engine) engine->ForgetSavedMessage();
}

}  // namespace Quenda
