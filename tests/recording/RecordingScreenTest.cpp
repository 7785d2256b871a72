// SPDX-License-Identifier: GPL-3.0-or-later
// The real recording screens as their builders lay them out: the keys, the newest row brought
// into view, the large figure and the fixed footer.
#include "RecordingFixture.h"
#include "lists/EntrenamientoItemToggle.h"
#include "platform/controls/KeyShortcut.h"
#include "platform/controls/ScrollView.h"
#include "recording/ModoEngine.h"
#include "recording/TestEngine.h"

using namespace Quenda;
using namespace Quenda::Platform;

namespace {

// The presenter's body text size, which the last height must triple at least.
constexpr float BodyFontSize = 22.0f;

// Plays whole sessions on the registered "Saltos" and "Test" screens and checks the keys, the row
// list, the save button, the footer and the power column. SetUp() stores one athlete, connects the
// fake mat and registers the screens; Open() loads one and picks the athlete. After that the start
// key opens a run and Line() delivers jumps to it. Sent() empties the record of commands as it
// returns it, so a call whose result is dropped clears the way for a later comparison.
class RecordingScreenTest : public Quenda::Testing::RecordingFixture {
protected:
    void SetUp() override {
        RecordingFixture::SetUp();
        StartWithAna();
    }
    void Open(const std::string& screen) {
        runtime().LoadScreen(screen);
        Frames(2);
        Find<Dropdown>("Formulario/Usuario/usuarioDropdown").Choose(1);
        Frame();
    }
    // Child 0 of the list is not a jump: the first row is child 1, so one is taken off the count.
    int Rows() { return Find<ScrollView>("scrollView").content->childCount() - 1; }
};

}  // namespace

TEST_F(RecordingScreenTest, SpaceStartsTheSeriesAndSuprDeletesTheSelectedRow) {
    Open("Saltos");
    auto& engine = *runtime().root().GetComponent<ModoEngine>();
    auto& espacio = Find<KeyShortcut>("atajoIniciar");
    auto& suprimir = Find<KeyShortcut>("atajoSuprimir");
    EXPECT_EQ(espacio.key, Key::Space);
    EXPECT_EQ(suprimir.key, Key::Delete);
    EXPECT_TRUE(espacio.interactable);
    EXPECT_FALSE(suprimir.interactable);
    espacio.onPressed.Emit();
    EXPECT_TRUE(engine.runOpen());
    // This is the first call of Sent() here, so the comparison reaches back to the connection:
    // connecting and loading the screen must not have sent anything.
    EXPECT_EQ(Sent(), "1\n");

    auto& scroll = Find<ScrollView>("scrollView");
    Line("0.50");
    EXPECT_EQ(scroll.scrollToRow, 0);
    // Put back by hand, so that the next value can only come from the second jump. Positions count
    // from 0, while the row's child index is one higher.
    scroll.scrollToRow = -1;
    Line("0.48");
    EXPECT_EQ(scroll.scrollToRow, 1);
    Sent();

    // Row "01" is the first jump, 0.50 s. Deleting it must leave the 0.48 s jump alone in both the
    // list and the engine, and with no row selected the delete key goes off again.
    Find<ToggleCustom>("scrollView/scrollContent/01").SetIsOn(true);
    Frame();
    EXPECT_TRUE(suprimir.interactable);
    suprimir.onPressed.Emit();
    Frame();
    EXPECT_EQ(Rows(), 1);
    ASSERT_EQ(engine.currentEntrenamientos().size(), 1u);
    EXPECT_EQ(engine.currentEntrenamientos().front().TiempoVuelo, 0.48f);
    EXPECT_FALSE(suprimir.interactable);
}

TEST_F(RecordingScreenTest, SuprOnTheBatteryRecordsTheSelectedRowAgain) {
    Open("Test");
    auto& engine = *runtime().root().GetComponent<TestEngine>();
    Find<KeyShortcut>("atajoIniciar").onPressed.Emit();
    // Three jumps close the first block of the battery; the steps below depend on the pause
    // between blocks.
    for (const char* line : {"0.45", "0.46", "0.44"}) Line(line);
    ASSERT_TRUE(engine.betweenBlocks());
    auto& content = *Find<ScrollView>("scrollView").content;
    // Child 2 is the second jump, 0.46 s.
    content.GetChild(2).GetComponent<BasicItemToggle>()->toggle->SetIsOn(true);
    Frame();
    Sent();
    Find<KeyShortcut>("atajoSuprimir").onPressed.Emit();
    // Unlike on "Saltos", deleting here arms the mat at once, with a single command, for the
    // replacement jump.
    EXPECT_EQ(Sent(), "1\n");
    EXPECT_EQ(engine.currentEntrenamientos().size(), 2u);
    Line("0.47");
    // The new jump takes the place of the deleted one and is not appended: the order becomes 0.45,
    // 0.47, 0.44.
    EXPECT_EQ(engine.currentEntrenamientos()[1].TiempoVuelo, 0.47f);
}

TEST_F(RecordingScreenTest, TheLastHeightIsLargeAndTheActionsSitInAFixedFooter) {
    for (const char* screen : {"Saltos", "Test"}) {
        SCOPED_TRACE(screen);
        Open(screen);
        // Three times the body size of 22 makes 66 the smallest size accepted.
        EXPECT_GE(Find<Label>("Figuras/Ultimo/uiUltimaAltura").fontSize, 3.0f * BodyFontSize);
        ScreenObject* footer = runtime().root().Find("Acciones");
        ASSERT_NE(footer, nullptr);
        EXPECT_TRUE(footer->GetComponent<RectBox>()->footer);
        EXPECT_NE(footer->Find("btnGuardar"), nullptr);
        EXPECT_NE(runtime().root().Find("panelDescartar"), nullptr);
        // Exactly one listener: none would leave the panel's dismissal without effect, and two
        // would handle it twice.
        EXPECT_EQ(runtime().root().Find("panelDescartar")->GetComponent<RectBox>()->onDismiss.listenerCount(), 1);
    }
    // The loop ends with "Test" loaded, so these two buttons are looked up on that screen.
    EXPECT_NE(runtime().root().Find("Acciones/btnNextStep"), nullptr);
    EXPECT_NE(runtime().root().Find("Acciones/btnRepetirSaltos"), nullptr);
}

TEST_F(RecordingScreenTest, GuardarSaysWhyItCannotSaveYet) {
    for (const char* screen : {"Saltos", "Test"}) {
        SCOPED_TRACE(screen);
        Open(screen);
        auto& guardar = *runtime().root().Find("Acciones")->Find("btnGuardar")->GetComponent<Button>();
        EXPECT_FALSE(guardar.interactable);
        EXPECT_EQ(guardar.disabledReason, "No hay una serie en curso");
        Find<KeyShortcut>("atajoIniciar").onPressed.Emit();
        Frame();
        EXPECT_FALSE(guardar.interactable);
        EXPECT_EQ(guardar.disabledReason, "Todavía no hay saltos medidos");
        Line("0.50");
        Frame();
        // Either outcome is accepted on "Saltos" after one jump, but the reason must agree with
        // the button: no text when it can be pressed, the incomplete series when it cannot. The
        // battery is held to the second case just below.
        EXPECT_EQ(guardar.disabledReason.get(), guardar.interactable ? "" : "La serie aún no está completa");
        if (std::string(screen) == "Test") {
            EXPECT_EQ(guardar.disabledReason, "La serie aún no está completa");
        }
        Sent();
    }
}

TEST_F(RecordingScreenTest, TheRowsShowThePowerFromTheAthletesWeightNow) {
    Models::Usuario luis;
    luis.Apellido = "Ríos";
    luis.Nombre = "Luis";
    luis.Peso = 72.5f;
    // Luis is stored before the screen loads and sorts after "Pérez, Ana", so option 1 is Ana, who
    // has no weight, and option 2 is Luis with 72.5 kg.
    Seed({}, {luis});
    // 1.226 · 0.45² · 100 = 24.8265 cm; 51.9 · 24.8265 + 48.9 · 72.5 − 2007 = 2826.75 W.
    struct Case {
        int usuario;
        const char* potencia;
        const char* nota;
    };
    for (const Case& c : {Case{1, "", "potencia: sin peso"}, Case{2, "2827 W", "Sayers, peso actual"}}) {
        SCOPED_TRACE(c.usuario);
        runtime().LoadScreen("Saltos");
        Frames(2);
        Find<Dropdown>("Formulario/Usuario/usuarioDropdown").Choose(c.usuario);
        Find<Dropdown>("Formulario/Salto/saltoDropdown").Choose(3);
        Frame();
        Find<KeyShortcut>("atajoIniciar").onPressed.Emit();
        Line("0.45");
        const ScreenObject& row = Find<ScrollView>("scrollView").content->GetChild(1);
        const auto& item = *row.GetComponent<EntrenamientoItemToggle>();
        EXPECT_EQ(item.potencia->gameObject().activeSelf(), *c.potencia != '\0');
        EXPECT_EQ(item.potencia->text.get(), c.potencia);
        EXPECT_EQ(Find<Label>("encabezados/encabezadoVuelo/nota").text.get(), c.nota);
        Sent();
    }
}
