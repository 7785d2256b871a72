// SPDX-License-Identifier: GPL-3.0-or-later
// A squad session on the real recording screens: the group's athletes as a queue, "Guardar y
// siguiente", the keys of the flow, and the group, athlete and kind remembered across screens
// and restarts.
#include <algorithm>

#include "RecordingFixture.h"
#include "app/ScreenRegistry.h"
#include "platform/controls/KeyHints.h"
#include "platform/controls/KeyShortcut.h"
#include "platform/controls/Slider.h"
#include "platform/gui/KeyHelpPanel.h"
#include "platform/runtime/Application.h"
#include "platform/settings/SettingsStore.h"
#include "shell/EleccionRecordada.h"
#include "recording/ModoEngine.h"
#include "recording/RecordingFeedback.h"
#include "recording/TestEngine.h"

using namespace Quenda;
using namespace Quenda::Platform;

namespace {

// Drives whole screens by loading them by name, pressing shortcuts and feeding measured lines,
// then reads back labels, drop-downs and saved records. SetUp seeds two groups and four athletes,
// so the expected record ids follow the seeding order while the drop-down positions follow the
// sorted names. The tests on remembered choices share state through SettingsStore, whose current
// instance they replace with a new one on the same file to stand for a restart. Those tests
// install their store before the first screen is opened, so that the choices made there land in
// it.
class AthleteQueueTest : public Quenda::Testing::RecordingFixture {
protected:
    void SetUp() override {
        RecordingFixture::SetUp();
        Application::SetPersistentDataPath(folder.string());
        Models::Lista juveniles;
        juveniles.Nombre = "Juveniles";
        Models::Lista seniors;
        seniors.Nombre = "Seniors";
        std::vector<Models::Usuario> usuarios;
        // Seeded out of alphabetical order: the ids run 1 Castro, 2 Álvarez, 3 Benítez, 4 Díaz,
        // while the first group's drop-down lists Álvarez, Benítez, Castro at positions 1 to 3. No
        // athlete of that group has an id equal to the position, so a mix-up of the two shows in
        // the tests.
        for (const auto& [apellido, lista] : std::vector<std::pair<const char*, std::int64_t>>{
                 {"Castro", 1}, {"Álvarez", 1}, {"Benítez", 1}, {"Díaz", 2}}) {
            Models::Usuario u;
            u.Apellido = apellido;
            u.Nombre = "Ana";
            u.ListaID = lista;
            usuarios.push_back(u);
        }
        Seed({juveniles, seniors}, usuarios);
        Connect();
        App::RegisterScreens(runtime());
    }
    void Open(const std::string& screen) {
        runtime().LoadScreen(screen);
        Frames(2);
    }
    // The presenter raises only a shortcut that may be pressed.
    void Press(const char* shortcut) {
        auto& key = Find<KeyShortcut>(shortcut);
        // A disabled shortcut still gets its frame, so a test can press it and check that nothing
        // moved.
        if (key.interactable) key.onPressed.Emit();
        Frame();
    }
    std::string Cola() { return Find<Label>("Cola/uiCola").text; }
    std::string Nombre() { return Find<Label>("Formulario/Inicio/nombreText").text; }
    Dropdown& Usuario() { return Find<Dropdown>("Formulario/Usuario/usuarioDropdown"); }
};

}  // namespace

TEST_F(AthleteQueueTest, GuardarYSiguienteSavesTheRunAndTheKeysWalkTheGroup) {
    Open("Saltos");
    Find<Dropdown>("Formulario/Lista/listaDropdown").Choose(1);
    Find<Dropdown>("Formulario/Salto/saltoDropdown").Choose(3);
    // Two repetitions per run: the first measured line leaves the run open and the second
    // completes it.
    Find<Slider>("Formulario/Repeticiones/repeticionesSlider").SetValue(2.0f);
    Frame();
    EXPECT_EQ(Cola(), "Ninguno elegido de 3 · siguiente: Álvarez, Ana");
    // With nobody chosen yet, the key picks the first athlete of the group and has no run to save.
    Press("atajoSiguiente");
    EXPECT_EQ(Usuario().captionText(), "Álvarez, Ana");
    EXPECT_EQ(Cola(), "1 de 3 · siguiente: Benítez, Ana");

    auto& engine = *runtime().root().GetComponent<ModoEngine>();
    Press("atajoIniciar");
    ASSERT_TRUE(engine.runOpen());
    Line("0.50");
    // An open run keeps its athlete: neither key moves, nothing is saved.
    Press("atajoSiguiente");
    Press("atajoAnterior");
    EXPECT_EQ(Usuario().captionText(), "Álvarez, Ana");
    EXPECT_TRUE(ReadAll<Models::Entrenamiento>().empty());
    Line("0.52");
    ASSERT_TRUE(engine.runComplete());
    EXPECT_TRUE(Find<Button>("Acciones/btnGuardarSiguiente").interactable);
    // The same key now does both steps: it saves the complete run under Álvarez and then moves the
    // choice to Benítez. The order matters, since the records must carry the athlete who jumped.
    Press("atajoSiguiente");
    EXPECT_TRUE(engine.runSaved());
    EXPECT_EQ(Usuario().captionText(), "Benítez, Ana");
    // The label follows the drop-down; the message names the athlete just saved.
    EXPECT_EQ(Nombre(), "Benítez, Ana");
    EXPECT_EQ(Find<Label>("uiGuardado").text, "2 saltos guardados para Álvarez, Ana");
    EXPECT_EQ(Cola(), "2 de 3 · siguiente: Castro, Ana");
    // The kind survives the change of athlete, so the next run can start without choosing it
    // again.
    EXPECT_EQ(Find<Dropdown>("Formulario/Salto/saltoDropdown").captionText(), "COUNTER MOVEMENT JUMP");

    // The next athlete's run: Enter saves it once complete.
    Press("atajoIniciar");
    Line("0.40");
    // One of two jumps is in, so this press must leave the run unsaved; the same press after the
    // second line saves it.
    Press("atajoGuardar");
    EXPECT_FALSE(engine.runSaved());
    Line("0.41");
    Press("atajoGuardar");
    EXPECT_TRUE(engine.runSaved());

    struct Step {
        const char* key;
        const char* athlete;
        const char* cola;
    };
    // The walk starts at Benítez, second of three. Both ends hold: a second step past Castro and a
    // second step before Álvarez leave the choice where it was. The "ya probado hoy" mark shows
    // for Benítez and Álvarez, who have saved runs, and not for Castro, who has none.
    for (const Step& step : {Step{"atajoSiguiente", "Castro, Ana", "3 de 3 · último del grupo"},
                             Step{"atajoSiguiente", "Castro, Ana", "3 de 3 · último del grupo"},
                             Step{"atajoAnterior", "Benítez, Ana",
                                  "2 de 3 (ya probado hoy) · siguiente: Castro, Ana"},
                             Step{"atajoAnterior", "Álvarez, Ana",
                                  "1 de 3 (ya probado hoy) · siguiente: Benítez, Ana"},
                             Step{"atajoAnterior", "Álvarez, Ana",
                                  "1 de 3 (ya probado hoy) · siguiente: Benítez, Ana"}}) {
        SCOPED_TRACE(std::string(step.key) + " " + step.athlete);
        Press(step.key);
        EXPECT_EQ(Usuario().captionText(), step.athlete);
        EXPECT_EQ(Cola(), step.cola);
    }
    const auto saved = ReadAll<Models::Entrenamiento>();
    // Two athletes with two jumps each: entries 0 and 1 belong to Álvarez (id 2), entries 2 and 3
    // to Benítez (id 3). Castro was chosen on the walk but never ran, and stepping through saved
    // athletes stored nothing twice.
    ASSERT_EQ(saved.size(), 4u);
    EXPECT_EQ(saved[0].UsuarioID, 2);
    EXPECT_EQ(saved[2].UsuarioID, 3);
    for (const auto& e : saved) EXPECT_EQ(e.TipoSalto, "COUNTER MOVEMENT JUMP");
}

TEST_F(AthleteQueueTest, GroupAthleteAndKindAreRememberedAcrossScreensAndRestarts) {
    const std::filesystem::path settingsFile = folder / "settings.json";
    SettingsStore::SetCurrent(std::make_unique<SettingsStore>(settingsFile));
    Open("Saltos");
    Find<Dropdown>("Formulario/Lista/listaDropdown").Choose(1);
    // Position 2 in the group is Benítez, whose id is 3. The setting holds the id, not the
    // position, as the last part of this test shows by writing an id into it.
    Usuario().Choose(2);
    Find<Dropdown>("Formulario/Salto/saltoDropdown").Choose(4);
    Frame();

    // The battery opens on the same group and athlete.
    Open("Test");
    EXPECT_EQ(Find<Dropdown>("Formulario/Lista/listaDropdown").captionText(), "Juveniles");
    EXPECT_EQ(Usuario().captionText(), "Benítez, Ana");
    EXPECT_EQ(Nombre(), "Benítez, Ana");
    EXPECT_TRUE(Find<Button>("Formulario/Inicio/btnIniciar").interactable);

    // A restart reads the settings file again.
    SettingsStore::SetCurrent(std::make_unique<SettingsStore>(settingsFile));
    Open("Saltos");
    EXPECT_EQ(Find<Dropdown>("Formulario/Lista/listaDropdown").captionText(), "Juveniles");
    EXPECT_EQ(Usuario().captionText(), "Benítez, Ana");
    EXPECT_EQ(Find<Dropdown>("Formulario/Salto/saltoDropdown").captionText(), "DROP JUMP");
    // Restoring DROP JUMP must also bring up the comment field that goes with that kind, not just
    // the caption.
    EXPECT_TRUE(runtime().root().Find("Formulario/Comentario")->activeSelf());
    EXPECT_EQ(SettingsStore::Current().GetString(EleccionRecordada::SaltoKey), "DROP JUMP");

    // A remembered athlete who is no longer in the group leaves the choice empty.
    SettingsStore::Current().SetInt64(EleccionRecordada::UsuarioKey, 4);
    Open("Saltos");
    EXPECT_EQ(Usuario().value(), 0);
    EXPECT_FALSE(Find<Button>("Formulario/Inicio/btnIniciar").interactable);
}

TEST_F(AthleteQueueTest, TheFiguresScreensOpenOnTheRememberedChoiceAndRememberTheirOwn) {
    const std::filesystem::path settingsFile = folder / "settings.json";
    SettingsStore::SetCurrent(std::make_unique<SettingsStore>(settingsFile));
    Open("Saltos");
    Find<Dropdown>("Formulario/Lista/listaDropdown").Choose(1);
    Usuario().Choose(2);
    Find<Dropdown>("Formulario/Salto/saltoDropdown").Choose(4);
    Frame();

    // After a restart, each figures screen opens on what was chosen at the mat.
    SettingsStore::SetCurrent(std::make_unique<SettingsStore>(settingsFile));
    struct Case {
        const char* screen;
        const char* path;
        const char* caption;
    };
    // Each case loads its screen again, so the three Progreso rows check three separate openings.
    // The expected captions are the choices made on Saltos before the store was replaced.
    for (const Case& c : std::vector<Case>{{"Progreso", "Eleccion/listaDropdown", "Juveniles"},
                                           {"Progreso", "Eleccion/usuarioDropdown", "Benítez, Ana"},
                                           {"Progreso", "Eleccion/saltoDropdown", "DROP JUMP"},
                                           {"Ranking", "Eleccion/listaDropdown", "Juveniles"},
                                           {"Ranking", "Eleccion/saltoDropdown", "DROP JUMP"},
                                           {"Estadisticas", "saltoDropdown", "DROP JUMP"}}) {
        SCOPED_TRACE(std::string(c.screen) + " " + c.path);
        Open(c.screen);
        EXPECT_EQ(Find<Dropdown>(c.path).captionText(), c.caption);
    }

    // A choice made there is what the mat opens on next.
    Open("Ranking");
    // Position 1 is Seniors here, whereas on Saltos the same position is Juveniles. Compare
    // captions across screens, never positions.
    Find<Dropdown>("Eleccion/listaDropdown").Choose(1);
    Find<Dropdown>("Eleccion/saltoDropdown").Choose(0);
    // Read before the screen is left, then used as the caption expected on Saltos.
    const std::string kind = Find<Dropdown>("Eleccion/saltoDropdown").captionText();
    Frame();
    SettingsStore::SetCurrent(std::make_unique<SettingsStore>(settingsFile));
    Open("Saltos");
    EXPECT_EQ(Find<Dropdown>("Formulario/Lista/listaDropdown").captionText(), "Seniors");
    EXPECT_EQ(Find<Dropdown>("Formulario/Salto/saltoDropdown").captionText(), kind);
    Open("Estadisticas");
    // The kind now comes from this screen while the group is still the one chosen on Ranking, and
    // Progreso has to combine the two. Benítez is still the remembered athlete but belongs to
    // Juveniles, so the athlete drop-down falls back to 0.
    Find<Dropdown>("saltoDropdown").Choose(4);
    Frame();
    Open("Progreso");
    EXPECT_EQ(Find<Dropdown>("Eleccion/saltoDropdown").captionText(), "DROP JUMP");
    EXPECT_EQ(Find<Dropdown>("Eleccion/listaDropdown").captionText(), "Seniors");
    EXPECT_EQ(Find<Dropdown>("Eleccion/usuarioDropdown").value(), 0) << "the remembered athlete is not in that group";
}

TEST_F(AthleteQueueTest, TheAthletesViewFollowsTheRunAndTheBackKeyLeavesItFirst) {
    Open("Saltos");
    // No group is chosen in this test; position 2 is still Benítez because the names sort as
    // Álvarez, Benítez, Castro, Díaz.
    Usuario().Choose(2);
    Find<Slider>("Formulario/Repeticiones/repeticionesSlider").SetValue(2.0f);
    Frame();
    Find<Button>("Cola/btnVistaDeportista").Click();
    Frame();
    ScreenObject& vista = *runtime().root().Find("VistaDeportista");
    EXPECT_TRUE(vista.activeSelf());
    // Only the view is shown; the keys still drive the run.
    for (const char* part : {"Formulario", "Figuras", "scrollView", "Acciones", "Cola"})
        EXPECT_FALSE(runtime().root().Find(part)->activeSelf()) << part;
    Press("atajoIniciar");
    // One of the two repetitions is measured, so the run stays open and the prompt asks for jump 2
    // of 2. The rest of the test relies on that open run.
    Line("0.50");
    EXPECT_EQ(Find<Label>("VistaDeportista/uiVistaNombre").text, "Benítez, Ana");
    EXPECT_EQ(Find<Label>("VistaDeportista/uiVistaPrompt").text, "Salte ahora — salto 2 de 2");
    EXPECT_EQ(Find<Label>("VistaDeportista/uiVistaAltura").text, Find<Label>("Figuras/Ultimo/uiUltimaAltura").text);
    EXPECT_NE(Find<Label>("VistaDeportista/uiVistaAltura").text, "– cm");
    // At least 15 % of a 1080-unit height, which is 162, so that the figure can be read from a
    // distance.
    EXPECT_GE(Find<Label>("VistaDeportista/uiVistaAltura").fontSize, 0.15f * 1080.0f);

    auto& feedback = *runtime().root().GetComponent<RecordingFeedback>();
    // The run is still open, yet no discard question may appear: this first step back is used up
    // by closing the view and does not try to leave the screen.
    feedback.Volver();
    Frame();
    EXPECT_FALSE(vista.activeSelf());
    EXPECT_FALSE(runtime().root().Find("panelDescartar")->activeSelf());
    for (const char* part : {"Figuras", "scrollView", "Acciones", "Cola"})
        EXPECT_TRUE(runtime().root().Find(part)->activeSelf()) << part;
    // The form stays folded while the run is open.
    EXPECT_FALSE(runtime().root().Find("Formulario/Usuario")->activeSelf());
    EXPECT_TRUE(runtime().root().Find("Formulario/Inicio")->activeSelf());
}

TEST_F(AthleteQueueTest, TheKeyPanelListsTheRecordingKeysOfEachScreen) {
    struct Case {
        const char* screen;
        std::vector<std::pair<std::string, std::string>> expected;
    };
    const std::vector<Case> cases = {
        {"Saltos",
         {{"Espacio", "Iniciar una serie"},
          {"Intro", "Guardar la serie completa"},
          {"Supr", "Borrar el salto de la fila elegida"}}},
        {"Test",
         {{"Espacio", "Iniciar el test, o el siguiente bloque cuando el anterior está completo"},
          {"Intro", "Guardar la serie completa"},
          {"Supr", "Repetir los saltos de las filas elegidas"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        Open(c.screen);
        std::vector<std::string> keys;
        for (const KeyHints::Hint& hint : KeyHelpPanel::Collect(runtime().root())) {
            keys.push_back(hint.keys);
            // The action text is compared only when the key turns up, so a missing key would pass
            // this loop unnoticed. The presence check after it closes that gap.
            for (const auto& [key, action] : c.expected) {
                if (hint.keys == key) {
                    EXPECT_EQ(hint.action, action);
                }
            }
        }
        // AvPág, RePág and Esc are checked for presence alone; their action texts are not compared
        // in this test.
        for (const char* key : {"Espacio", "Intro", "AvPág", "RePág", "Supr", "Esc"})
            EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
    }
}

TEST_F(AthleteQueueTest, GuardarYSiguienteSaysWhyItWaits) {
    Open("Saltos");
    Find<Dropdown>("Formulario/Lista/listaDropdown").Choose(1);
    Find<Dropdown>("Formulario/Salto/saltoDropdown").Choose(3);
    Find<Slider>("Formulario/Repeticiones/repeticionesSlider").SetValue(2.0f);
    Frame();
    auto& boton = Find<Button>("Acciones/btnGuardarSiguiente");
    // Holds the button by reference, which stays usable because this test loads the screen once
    // and never again.
    auto expect = [&boton](bool interactable, const char* reason) {
        EXPECT_EQ(boton.interactable.get(), interactable);
        EXPECT_EQ(boton.disabledReason.get(), reason);
    };
    // The reason follows the run: none started, started with no jump, one jump of two, then
    // complete, when the button is enabled and the reason is cleared.
    expect(false, "No hay una serie en curso");
    Press("atajoSiguiente");
    Press("atajoIniciar");
    expect(false, "Todavía no hay saltos medidos");
    Line("0.50");
    expect(false, "La serie aún no está completa");
    Line("0.52");
    expect(true, "");
    // Saves the run of Álvarez and moves to Benítez, who has no run yet, so the first reason
    // returns. The next press only moves on, to Castro.
    Press("atajoSiguiente");
    expect(false, "No hay una serie en curso");
    // The last athlete of the group: the run is saved with "Guardar", there is no one to go on to.
    Press("atajoSiguiente");
    ASSERT_EQ(Usuario().captionText(), "Castro, Ana");
    Press("atajoIniciar");
    Line("0.40");
    Line("0.41");
    // A complete run is not enough for this button: it also needs someone to go on to. Castro is
    // third of three, so the plain save button is the one left enabled.
    expect(false, "No hay un deportista siguiente en el grupo");
    EXPECT_TRUE(Find<Button>("Acciones/btnGuardar").interactable);
}
