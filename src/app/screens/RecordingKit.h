// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "app/screens/ScreenKit.h"
#include "lists/LIEntrenamientos.h"
#include "platform/controls/Button.h"
#include "platform/controls/Dropdown.h"
#include "platform/controls/Label.h"
#include "platform/controls/ToggleGroupCustom.h"
#include "platform/runtime/ScreenObject.h"
#include "recording/EngineBase.h"
#include "recording/FormEngineBase.h"
#include "recording/RecordingFeedback.h"
#include "shell/UIUtility.h"

namespace Quenda::App {

// The layout pieces of the screens where the mat matters: the connection state in words
// beside its colour, and for the recording screens the live figures, the footer, the panels
// that keep work from being lost and the keys.
class RecordingKit {
public:
    static constexpr float PromptFontSize = 30.0f;
    // The last jump's height is read from two metres: three times the body text and more.
    static constexpr float FigureFontSize = 72.0f;
    // On a 1080-line screen it is read from four metres: 16 % of the window's height; the prompt
    // grows with it.
    static constexpr float FigureFontSizeFullHd = 173.0f;
    static constexpr float PromptFontSizeFullHd = 45.0f;
    // On the athlete's view the height is read from across the hall: 15 % of a 1080-line screen.
    static constexpr float VistaFigureFontSize = 170.0f;
    static constexpr float VistaPromptFontSize = 44.0f;
    static constexpr float VistaNombreFontSize = 60.0f;
    // Two single-line rows, the least the list gives up to the rest of the screen.
    static constexpr float MinListHeight = 96.0f;
    // One row at the smallest window (a row is never under the toggle's 52 px), with its padding.
    static constexpr float MinOneRowListHeight = 56.0f;
    static constexpr float QueueButtonWidth = 130.0f;
    static constexpr float AthleteViewButtonWidth = 250.0f;
    static constexpr float QueueFontSize = 18.0f;
    static constexpr float QueueFontSizeFullHd = 24.0f;
    // The caption "Salto:" of the setup form, whole, and no wider.
    static constexpr float KindCaptionWidth = 60.0f;
    // "Altura de caída (cm):" whole beside its short field.
    static constexpr float DropHeightCaptionWidth = 204.0f;
    // Buttons whose captions would be shortened in an equal share of their line.
    static constexpr float SaveAndNextWidth = 216.0f;
    static constexpr float StartWidth = 136.0f;
    // The window's width beside the rows: the screen's padding on both sides and the list's
    // scroll bar.
    static constexpr float ListSideRoom = 2.0f * ScreenKit::ScreenPadding + 14.0f;
    // One line at 800 px: the keys must not take the rows' room. The battery's Space also goes
    // to the next block, and its Supr repeats the chosen rows' jumps.
    static constexpr const char* TeclasSerieText =
        "Espacio: iniciar · Intro: guardar · AvPág: guardar y siguiente · RePág: anterior · Supr: borrar · F1: teclas";
    static constexpr const char* TeclasTestText =
        "Espacio: iniciar / siguiente bloque · Intro: guardar · AvPág: guardar y siguiente · RePág: anterior · Supr: repetir";
    static constexpr float TeclasFontSize = 14.0f;

    // The controls of a recording screen that its engine and feedback work with.
    struct RunControls {
        FormEngineBase& form;
        LIEntrenamientos& list;
        const ScreenKit::ScrollList& scroll;
        Platform::ToggleGroupCustom& group;
        Platform::Label& nombre;
        Platform::Dropdown& lista;
        Platform::Dropdown& usuario;
        Platform::Button& iniciar;
        Platform::Button& guardar;
    };

    // A line "name" with the caption, the "statusIndicator" and the "statusText" beside it, and
    // a StatusConnection on the line that keeps both true.
    // The setup form "Formulario": a grid of two columns, so the run's figures and rows keep
    // their room at 800×600.
    static Platform::ScreenObject& AddSetupGrid(Platform::ScreenObject& root);
    // "Despegue" with its three take-offs, wired to the form.
    static Platform::Dropdown& AddTakeOff(Platform::ScreenObject& formulario, FormEngineBase& form);
    static Platform::ScreenObject& AddConnectionState(Platform::ScreenObject& parent, std::string name = "Estado",
                                                      std::string caption = "Plataforma:");
    // A hidden "btnReconectarEstado" on the connection line, which the feedback shows while its run
    // is open and the device is lost.
    static void AddReconnect(Platform::ScreenObject& line, RecordingFeedback& feedback);

    // The "Figuras" block: "Ultimo" (the large "uiUltimaAltura", "uiUltimoDetalle") and "Ahora"
    // (the live prompt "uiPrompt", "uiResumen", and "btnRearmar", which arms the mat again after
    // a long wait).
    static void AddFigures(Platform::ScreenObject& root, RecordingFeedback& feedback);
    // The "uiGuardado" message of the last save.
    static void AddSavedMessage(Platform::ScreenObject& root, RecordingFeedback& feedback);
    // "panelConexionPerdida" (save the jumps measured, reconnect, close) and "panelDescartar"
    // (discard or go on), both closed first by the back key.
    static void AddPanels(Platform::ScreenObject& root, RecordingFeedback& feedback);
    // The "Cola" line: "uiCola" (where the athlete stands in the group, who was tested, who is
    // next) with "btnAnterior" and "btnSiguiente", and "uiTeclas", the keys of the flow.
    static void AddQueue(Platform::ScreenObject& parent, RecordingFeedback& feedback, bool battery);
    // The hidden "VistaDeportista" ("uiVistaNombre", "uiVistaPrompt", "uiVistaAltura" and
    // "btnCerrarVista"), shown where the athlete's window cannot open, and, on the "Cola" line
    // when the screen has one, "btnVistaDeportista" that opens the window (or shows the view).
    static void AddAthleteView(Platform::ScreenObject& root, RecordingFeedback& feedback);
    // Space starts the run when "Iniciar" is enabled, and on an open battery goes to the next
    // block; Supr deletes the selected row of the run; Enter saves a complete run; PageDown
    // saves a complete run and goes to the next athlete, or goes to the next athlete when no run
    // is open; PageUp goes back to the previous athlete; F2 opens or closes the athlete's window.
    // The F1 panel lists these keys, and Esc;
    // `battery` words them for the test's blocks.
    static void AddShortcuts(Platform::ScreenObject& root, RecordingFeedback& feedback, Platform::Button& iniciar,
                             bool battery);
    // The fixed footer "Acciones" with "btnDescartarSerie" first; the screen adds its actions,
    // then calls AddSaveAndNext and AddBack.
    static Platform::ScreenObject& AddFooter(Platform::ScreenObject& root, RecordingFeedback& feedback);
    // "btnGuardarSiguiente" ("Guardar y siguiente") in the footer.
    static void AddSaveAndNext(Platform::ScreenObject& footer, RecordingFeedback& feedback);
    // "btnBack" in the footer and the back key: both ask before an unsaved run is lost.
    static void AddBack(Platform::ScreenObject& footer, UIUtility& utility, RecordingFeedback& feedback,
                        std::string previousScreen);
    // Wires the engine and the feedback to the controls: the rows fill the list's container
    // from its start to its end, choosing a group or an athlete forgets the last save's message,
    // "Iniciar" asks first when the open run holds jumps not saved, "Guardar" saves.
    static void WireRun(EngineBase& engine, RecordingFeedback& feedback, const RunControls& controls);
};

}  // namespace Quenda::App
