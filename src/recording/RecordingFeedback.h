// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/controls/Button.h"
#include "platform/controls/KeyShortcut.h"
#include "platform/controls/Label.h"
#include "platform/controls/ScrollView.h"
#include "platform/controls/Slider.h"
#include "platform/controls/ToggleGroupCustom.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/ObjectHandle.h"
#include "platform/runtime/ScreenObject.h"
#include "recording/EngineBase.h"
#include "recording/FormEngineBase.h"
#include "recording/TestEngine.h"

namespace Quenda {

// What a recording screen tells the coach while a run goes on, kept in step with the engine
// every frame: the live prompt ("Salte ahora — salto 3 de 5", "Serie completa"), the last
// jump's figures in large type beside the run's best and mean, the athlete of the run, the
// form locked while a run is open, the actions that can be taken now, the message of the last
// save, the newest row brought into view, and the panels that keep work from being lost (the
// device went away; leaving with jumps not saved).
class RecordingFeedback : public Platform::Component {
public:
    Platform::ObjectHandle<EngineBase> engine;
    Platform::ObjectHandle<FormEngineBase> form;
    Platform::ObjectHandle<Platform::Slider> repeticionesSlider;  // optional
    Platform::ObjectHandle<Platform::Label> nombreText;
    Platform::ObjectHandle<Platform::Label> uiPrompt;
    Platform::ObjectHandle<Platform::Label> uiUltimaAltura;
    Platform::ObjectHandle<Platform::Label> uiUltimoDetalle;
    Platform::ObjectHandle<Platform::Label> uiResumen;
    Platform::ObjectHandle<Platform::Label> uiGuardado;
    Platform::ObjectHandle<Platform::Button> btnGuardar;
    Platform::ObjectHandle<Platform::Button> btnDescartarSerie;
    Platform::ObjectHandle<Platform::Button> btnRearmar;
    Platform::ObjectHandle<Platform::Button> btnNextStep;       // battery only
    Platform::ObjectHandle<Platform::Button> btnRepetirSaltos;  // battery only
    Platform::ObjectHandle<Platform::ToggleGroupCustom> toggleGroup;
    Platform::ObjectHandle<Platform::ScrollView> scrollView;
    Platform::ObjectHandle<Platform::KeyShortcut> atajoIniciar;
    Platform::ObjectHandle<Platform::KeyShortcut> atajoSuprimir;
    Platform::ObjectHandle<Platform::Button> btnIniciar;
    // The setup form: while a run is open its lines fold away, but for the line "Inicio", where
    // uiResumenSerie sums the run up ("COUNTER MOVEMENT JUMP · Ambos pies · 5 saltos").
    Platform::ObjectHandle<Platform::ScreenObject> formulario;
    Platform::ObjectHandle<Platform::Label> uiResumenSerie;
    // "Vista del deportista": the athlete's name, the prompt and the last height in very large
    // type, following the run, in a window of their own (Platform::SecondWindow) that can go
    // to a second screen. Where no such window can open (no desktop), the screen itself is
    // given over to them, and the keys keep working under it.
    Platform::ObjectHandle<Platform::ScreenObject> vistaDeportista;
    Platform::ObjectHandle<Platform::Label> uiVistaNombre;
    Platform::ObjectHandle<Platform::Label> uiVistaPrompt;
    Platform::ObjectHandle<Platform::Label> uiVistaAltura;
    // The type of the last height, of the prompt and of the queue's line: as given up to a window of 720 lines, as
    // given for 1080 lines there, following the window's height in between and above, so that
    // they read from across the hall on a large screen.
    struct TypeSize {
        float upTo720 = 0.0f;
        float at1080 = 0.0f;
    };
    TypeSize figureType;
    TypeSize promptType;
    TypeSize colaType;
    static float ForWindow(const TypeSize& size, int windowHeight);
    // The athlete queue of the group: "3 de 20 (ya probado hoy) · siguiente: …".
    Platform::ObjectHandle<Platform::Label> uiCola;
    Platform::ObjectHandle<Platform::Button> btnAnterior;
    Platform::ObjectHandle<Platform::Button> btnSiguiente;
    Platform::ObjectHandle<Platform::Button> btnGuardarSiguiente;
    // On the screen's connection line: shown while a run is open and its device is lost, so
    // closing the panel below never leaves the screen without a way to reconnect.
    Platform::ObjectHandle<Platform::Button> btnReconectarEstado;
    // The device went away mid-run: "Se perdió la conexión. ¿Guardar los N saltos medidos?"
    // ("¿Guardar el salto medido?" for one).
    Platform::ObjectHandle<Platform::ScreenObject> panelConexionPerdida;
    Platform::ObjectHandle<Platform::Label> msjConexionPerdida;
    Platform::ObjectHandle<Platform::Button> btnGuardarMedidos;
    // "Hay N saltos sin guardar. ¿Descartarlos?"
    Platform::ObjectHandle<Platform::ScreenObject> panelDescartar;
    Platform::ObjectHandle<Platform::Label> msjDescartar;
    // Raised when the coach confirms leaving the screen (or leaves with nothing to lose).
    Platform::Event<> onLeave;
    // Raised when a run is to start: at once, or once the jumps not saved are given up.
    Platform::Event<> onStart;

    // The screen's back action: leaves, or first asks about the jumps not saved.
    void Volver();
    // "Iniciar": starts a run, first asking about the jumps not saved.
    void Iniciar();
    // Space: on an open battery the next block once the last one is complete (never a restart);
    // otherwise "Iniciar" when it may be pressed.
    void Espacio();
    // "Descartar" of the confirmation: forgets the run, then leaves or starts again when that
    // was asked.
    void ConfirmarDescarte();
    // "Seguir" of the confirmation.
    void Seguir();
    // "Guardar y siguiente" (and PageDown on a complete run): saves the run and chooses the next
    // athlete of the group, with the same kind and settings, ready for "Iniciar".
    void GuardarYSiguiente();
    // "Anterior"/"Siguiente" (PageUp/PageDown): another athlete of the group, only while no run
    // is open; an athlete left without a run is simply passed over.
    void CambiarDeportista(int step);
    // Opens or closes the athlete's window (or shows or leaves the view in the screen where it
    // cannot open); the back key closes it first.
    void AlternarVista();
    bool vistaShown() const { return vistaDeportista && vistaDeportista->activeSelf(); }
    // The athlete's window is open, opened from this screen.
    bool windowShown() const;
    // PageDown: saves a complete run and goes on, or goes to the next athlete.
    void AvancePagina();
    // Enter: saves a complete run.
    void Intro();
    // Athletes whose run was saved on this screen since it opened.
    const std::set<std::int64_t>& probados() const { return _probados; }
    // The text of uiCola now.
    std::string Cola() const;
    // "Descartar" of the footer: forgets the open run, asking first when it holds jumps.
    void DescartarSerie();
    // Supr: the selected row of the open run goes (on the battery, it is recorded again).
    void SuprimirSeleccion();
    // "Guardar" of the lost-connection panel: the jumps measured, as a shorter run.
    void GuardarMedidos();
    // "Reconectar" of the lost-connection panel and of the connection line: the device of the
    // run connects again.
    void Reconectar();
    void CerrarAviso();
    // The coach acted: the message of the last save goes.
    void Accion();

    // The prompt for the engine's state now.
    std::string Prompt() const;

protected:
    void Update() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Refresh();
    void RefreshFigures();
    void RefreshRows();
    void Fold(bool folded);
    enum class AfterDiscard { Stay, Leave, Start };
    void AskDiscard(AfterDiscard after);
    int SelectedRow() const;
    const TestEngine* battery() const;

    AfterDiscard _afterDiscard = AfterDiscard::Stay;
    bool _lossShown = false;
    std::int64_t _measuredShown = -1;
    bool _rowsLocked = false;
    std::set<std::int64_t> _probados;
    bool _folded = false;
    bool _ownsWindow = false;
    // The form's lines shown when it folded, shown again when it unfolds.
    std::vector<Platform::ObjectHandle<Platform::ScreenObject>> _foldedLines;
    int _unfoldedColumns = 1;
    // The screen's parts hidden under the athlete's view.
    std::vector<Platform::ObjectHandle<Platform::ScreenObject>> _underView;
};

}  // namespace Quenda
