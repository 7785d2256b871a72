// SPDX-License-Identifier: GPL-3.0-or-later
// The repeated-jump screen as its builder lays it out: the end chosen on the form, the live
// figures, the first row's contact, the results at the end and the offer to repeat a test with
// a deleted rebound.
#include "RecordingFixture.h"
#include "platform/controls/BarChart.h"
#include "platform/controls/KeyShortcut.h"
#include "platform/controls/Slider.h"
#include "platform/link/SimulatedMat.h"
#include "recording/RepetidosEngine.h"

using namespace Quenda;
using namespace Quenda::Platform;

namespace {

class RepetidosScreenTest : public Quenda::Testing::RecordingFixture {
protected:
    void SetUp() override {
        RecordingFixture::SetUp();
        StartWithAna(60.0f);
        runtime().LoadScreen("Repetidos");
        Frames(2);
        Find<Dropdown>("Formulario/Usuario/usuarioDropdown").Choose(1);
        Frame();
    }
    RepetidosEngine& engine() { return *runtime().root().GetComponent<RepetidosEngine>(); }
    std::string Text(const std::string& path) { return Find<Label>(path).text; }
};

}  // namespace

TEST_F(RepetidosScreenTest, AFifteenSecondTestShowsTheTimeLeftTheReboundsAndTheResults) {
    EXPECT_EQ(Text("Vivo/uiRestante"), "15,0 s");
    Find<KeyShortcut>("atajoIniciar").onPressed.Emit();
    ASSERT_TRUE(engine().runOpen());
    EXPECT_EQ(Sent(), "2\n");
    EXPECT_EQ(Text("Formulario/Inicio/uiResumenSerie"), "SRT · Ambos pies · 15 s");
    Line("2.000 0.500");
    EXPECT_EQ(Text("Vivo/uiRestante"), "14,5 s");
    EXPECT_EQ(Text("Vivo/Cifras/uiUltimoRebote"), "RSI – · 30,65 cm");
    EXPECT_EQ(Text("scrollView/scrollContent/01/sectionPiso/piso"), "-");
    EXPECT_EQ(Text("scrollView/scrollContent/01/sectionPiso/rsi"), "-");
    EXPECT_TRUE(runtime().root().Find("scrollView/scrollContent/01/sectionPiso")->activeSelf());
    Line("0.500 0.500");
    EXPECT_EQ(Text("Vivo/uiRestante"), "13,5 s");
    EXPECT_EQ(Text("Vivo/Cifras/uiUltimoRebote"), "RSI 0,61 · 30,65 cm");
    EXPECT_EQ(Text("Vivo/Cifras/uiMedia"), "RSI medio 0,61 · 2 saltos");
    EXPECT_FALSE(runtime().root().Find("Resultados")->activeSelf());
    for (int i = 0; i < 14; ++i) Line("0.500 0.500");
    ASSERT_TRUE(engine().terminada());
    Frame();
    EXPECT_EQ(Text("Vivo/uiRestante"), "0,5 s");
    ASSERT_TRUE(runtime().root().Find("Resultados")->activeSelf());
    const std::string resultado = Text("Resultados/uiResultado");
    for (const char* figura : {"Saltos: 15 en 15,0 s", "Altura media: 30,65 cm", "Contacto medio: 500 ms",
                               "RSI medio: 0,61 · mejor: 0,61", "24,1 W/kg · 1444 W", "Índice de fatiga: 0,0 %"})
        EXPECT_NE(resultado.find(figura), std::string::npos) << figura << " in\n" << resultado;
    EXPECT_EQ(Find<BarChart>("Resultados/chart").TotalCategories(), 3);
    EXPECT_FALSE(runtime().root().Find("Resultados/btnRepetir")->activeSelf());
    EXPECT_TRUE(Find<Button>("Acciones/btnGuardar").interactable);
    Find<Button>("Acciones/btnGuardar").Click();
    EXPECT_EQ(ReadAll<Models::Entrenamiento>().size(), 15u);
}

TEST_F(RepetidosScreenTest, TheEndIsChosenFromPresetsOrAFreeValue) {
    const struct {
        int preset;
        float libre;
        const char* fin;
        const char* restante;
        bool sliderShown;
    } cases[] = {
        {0, 0, "15 s", "15,0 s", false},   {1, 0, "30 s", "30,0 s", false},       {2, 0, "60 s", "60,0 s", false},
        {3, 45, "45 s", "45,0 s", true},   {3, 200, "120 s", "120,0 s", true},    {4, 0, "10 saltos", "10 saltos", false},
        {5, 30, "30 saltos", "30 saltos", true}, {5, 90, "50 saltos", "50 saltos", true},
    };
    auto& fin = Find<Dropdown>("Formulario/Fin/finDropdown");
    auto& slider = Find<Slider>("Formulario/Libre/finSlider");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fin);
        fin.Choose(c.preset);
        if (c.libre > 0) slider.SetValue(c.libre);
        Frame();
        EXPECT_EQ(runtime().root().Find("Formulario/Libre")->activeSelf(), c.sliderShown);
        EXPECT_EQ(engine().fin.Texto(), c.fin);
        EXPECT_EQ(Text("Vivo/uiRestante"), c.restante);
    }
}

TEST_F(RepetidosScreenTest, ATenFiveTestWithADeletedReboundSaysSoAndOffersToRepeatIt) {
    Find<Dropdown>("Formulario/Fin/finDropdown").Choose(4);
    Frame();
    Find<KeyShortcut>("atajoIniciar").onPressed.Emit();
    Line("3.000 0.500");
    for (int i = 0; i < 9; ++i) Line("0.200 0.500");
    ASSERT_TRUE(engine().terminada());
    Frame();
    EXPECT_NE(Text("Resultados/uiResultado").find("RSI 10/5: 1,53"), std::string::npos) << Text("Resultados/uiResultado");
    engine().RemoveEntrenamiento(4);
    Frames(2);
    EXPECT_TRUE(runtime().root().Find("Resultados/uiIncompleto")->activeSelf());
    ASSERT_TRUE(runtime().root().Find("Resultados/btnRepetir")->activeSelf());
    Find<Button>("Resultados/btnRepetir").Click();
    Frame();
    // Nine rebounds not saved: the coach is asked before they go.
    ASSERT_TRUE(runtime().root().Find("panelDescartar")->activeSelf());
    Find<Button>("panelDescartar/Botones/btnDescartar").Click();
    Frame();
    EXPECT_TRUE(engine().runOpen());
    EXPECT_TRUE(engine().currentEntrenamientos().empty());
    EXPECT_FALSE(engine().borrado());
}

// The prompt tells the end in the test's words, and the last jump's detail never shows the
// contact of the athlete standing on the mat before the test.
TEST_F(RepetidosScreenTest, TheEndIsToldAsATestsAndTheStandingContactIsNeverShown) {
    Find<Dropdown>("Formulario/Fin/finDropdown").Choose(5);
    Frame();
    Find<Slider>("Formulario/Libre/finSlider").SetValue(5.0f);
    Frame();
    Find<KeyShortcut>("atajoIniciar").onPressed.Emit();
    Line("1.800 0.500");
    EXPECT_EQ(Text("Figuras/Ultimo/uiUltimoDetalle"), "Vuelo 500 ms");
    Line("0.200 0.450");
    EXPECT_EQ(Text("Figuras/Ultimo/uiUltimoDetalle"), "Vuelo 450 ms · Contacto 200 ms · Q 2,25");
    // The first jump deleted: the jump now first stood on the mat in the figures and rows.
    engine().RemoveEntrenamiento(1);
    Frames(2);
    EXPECT_EQ(Text("scrollView/scrollContent/01/sectionPiso/piso"), "-");
    EXPECT_EQ(Text("Figuras/Ultimo/uiUltimoDetalle"), "Vuelo 450 ms");
    for (int i = 0; i < 3; ++i) Line("0.200 0.450");
    ASSERT_TRUE(engine().terminada());
    Frame();
    EXPECT_EQ(Text("Figuras/Ahora/uiPrompt"), "Prueba incompleta: se borró un rebote");
    Find<Button>("Resultados/btnRepetir").Click();
    Frame();
    Find<Button>("panelDescartar/Botones/btnDescartar").Click();
    Frame();
    for (int i = 0; i < 5; ++i) Line(i == 0 ? "1.500 0.500" : "0.200 0.450");
    ASSERT_TRUE(engine().terminada());
    Frame();
    EXPECT_EQ(Text("Figuras/Ahora/uiPrompt"), "Prueba completa");
    Find<Button>("Acciones/btnGuardar").Click();
    Frame();
    EXPECT_EQ(Text("Figuras/Ahora/uiPrompt"), "Prueba guardada");
    // The next test takes the end chosen after the save.
    Find<Dropdown>("Formulario/Fin/finDropdown").Choose(4);
    Frame();
    Find<KeyShortcut>("atajoIniciar").onPressed.Emit();
    Frame();
    EXPECT_EQ(engine().finPrueba().Texto(), "10 saltos");
    EXPECT_EQ(Text("Vivo/uiRestante"), "10 saltos");
}

// With the built-in simulated mat the screen runs a test on its own: rebounds come at an
// athlete's pace, so 15 s of the mat's clock take little more on the frame clock, and the
// heights fall as the athlete tires. Other screens get one jump every one to three seconds.
TEST_F(RepetidosScreenTest, TheSimulatedMatRunsATestAtAReboundPace) {
    mat->close();
    Frames(2);
    auto simulated = SimulatedMat::Create();
    simulated->setTerminator('\n');
    simulated->receiveRoutine = &BluetoothReader::ReadingRoutine;
    simulated->connect();
    Frames(2);
    ASSERT_EQ(BluetoothReader::CurrentDevice(), simulated);
    EXPECT_TRUE(SimulatedMat::rebounds().on);

    Find<KeyShortcut>("atajoIniciar").onPressed.Emit();
    float elapsed = 0.0f;
    while (!engine().terminada() && elapsed < 60.0f) {
        Frame();
        elapsed += 1.0f / 60.0f;
    }
    ASSERT_TRUE(engine().terminada());
    // A standing contact of one to two seconds, the test's 15 s, and a few frames per rebound.
    EXPECT_GT(elapsed, 15.0f);
    EXPECT_LT(elapsed, 19.5f);
    const Figures::ResultadoRepetidos r = engine().resultado();
    EXPECT_GE(r.saltos, 17);
    EXPECT_LE(r.saltos, 25);
    EXPECT_GT(r.contactoMedio, 0.15);
    EXPECT_LT(r.contactoMedio, 0.30);
    ASSERT_TRUE(r.fatigaAltura.has_value());
    EXPECT_GT(*r.fatigaAltura, 0.0);
    EXPECT_TRUE(engine().implausibles().empty());

    runtime().LoadScreen("Saltos");
    Frames(2);
    EXPECT_FALSE(SimulatedMat::rebounds().on);
}
