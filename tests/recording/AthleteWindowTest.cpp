// SPDX-License-Identifier: GPL-3.0-or-later
// The athlete's window from the recording screens: F2 opens it through the desktop's window
// host, it follows the run (name, prompt, last figure), it closes with F2, with the back key
// before the screen is left, and with the screen; where no window can open the screen shows
// its own view. The real window on a desktop is checked in AthleteWindowEndToEndTest.
#include <algorithm>

#include "RecordingFixture.h"
#include "platform/controls/KeyHints.h"
#include "platform/controls/KeyShortcut.h"
#include "platform/gui/KeyHelpPanel.h"
#include "platform/runtime/SecondWindow.h"
#include "recording/EngineBase.h"
#include "recording/RecordingFeedback.h"

using namespace Quenda;
using namespace Quenda::Platform;

namespace {

class AthleteWindowTest : public Quenda::Testing::RecordingFixture {
protected:
    void SetUp() override {
        RecordingFixture::SetUp();
        StartWithAna(60.0f);
        SecondWindow::SetHost({[this] {
                                   ++opened;
                                   return opens;
                               },
                               [this] { ++closed; }});
    }
    void TearDown() override {
        SecondWindow::SetHost({});
        RecordingFixture::TearDown();
    }
    void Open(const std::string& screen) {
        runtime().LoadScreen(screen);
        Frames(2);
        Find<Dropdown>("Formulario/Usuario/usuarioDropdown").Choose(1);
        Frame();
    }
    // The presenter raises only a shortcut that may be pressed.
    void Press(const char* shortcut) {
        auto& key = Find<KeyShortcut>(shortcut);
        if (key.interactable) key.onPressed.Emit();
        Frame();
    }
    bool ViewShown() { return runtime().root().Find("VistaDeportista")->activeSelf(); }
    RecordingFeedback& feedback() { return *runtime().root().GetComponent<RecordingFeedback>(); }

    bool opens = true;
    int opened = 0;
    int closed = 0;
};

}  // namespace

TEST_F(AthleteWindowTest, F2OpensTheWindowOnEachRecordingScreenAndItFollowsTheRun) {
    struct Case {
        const char* screen;
        const char* line;
    };
    for (const Case& c : {Case{"Saltos", "0.50"}, Case{"Test", "0.45"}, Case{"Repetidos", "2.000 0.500"}}) {
        SCOPED_TRACE(c.screen);
        Open(c.screen);
        const int openedBefore = opened;
        Press("atajoVista");
        EXPECT_EQ(opened, openedBefore + 1);
        ASSERT_TRUE(SecondWindow::isOpen());
        EXPECT_FALSE(ViewShown());
        EXPECT_EQ(SecondWindow::lines().heading, "Pérez, Ana");
        EXPECT_EQ(SecondWindow::lines().message, Find<Label>("Figuras/Ahora/uiPrompt").text);

        const std::uint64_t before = SecondWindow::revision();
        Press("atajoIniciar");
        ASSERT_TRUE(feedback().engine->runOpen());
        EXPECT_NE(SecondWindow::revision(), before);
        EXPECT_EQ(SecondWindow::lines().message.rfind("Salte ahora", 0), 0u) << SecondWindow::lines().message;
        Line(c.line);
        EXPECT_EQ(SecondWindow::lines().figure, Find<Label>("Figuras/Ultimo/uiUltimaAltura").text);
        EXPECT_NE(SecondWindow::lines().figure, "– cm");
        EXPECT_EQ(SecondWindow::lines().message, Find<Label>("Figuras/Ahora/uiPrompt").text);

        // The F1 panel lists the key.
        const std::vector<KeyHints::Hint> hints = KeyHelpPanel::Collect(runtime().root());
        EXPECT_TRUE(std::any_of(hints.begin(), hints.end(), [](const KeyHints::Hint& hint) { return hint.keys == "F2"; }));

        const int closedBefore = closed;
        Press("atajoVista");
        EXPECT_EQ(closed, closedBefore + 1);
        EXPECT_FALSE(SecondWindow::isOpen());
        EXPECT_FALSE(ViewShown());
        feedback().DescartarSerie();
        Frame();
        if (runtime().root().Find("panelDescartar")->activeSelf()) feedback().ConfirmarDescarte();
        Frame();
    }
}

TEST_F(AthleteWindowTest, TheBackKeyClosesTheWindowFirstAndLeavingTheScreenClosesIt) {
    Open("Saltos");
    Press("atajoVista");
    ASSERT_TRUE(SecondWindow::isOpen());
    feedback().Volver();
    Frame();
    EXPECT_FALSE(SecondWindow::isOpen());
    EXPECT_EQ(runtime().currentScreenName(), "Saltos");

    // Closed by the athlete's side (its own Esc or close button): F2 opens it again.
    Press("atajoVista");
    SecondWindow::ClosedByUser();
    Frame();
    Press("atajoVista");
    EXPECT_TRUE(SecondWindow::isOpen());

    const int closedBefore = closed;
    runtime().LoadScreen("Inicio");
    Frames(2);
    EXPECT_FALSE(SecondWindow::isOpen());
    EXPECT_EQ(closed, closedBefore + 1);
}

TEST_F(AthleteWindowTest, WhereNoWindowOpensTheScreenShowsItsOwnView) {
    opens = false;
    Open("Saltos");
    Press("atajoVista");
    EXPECT_FALSE(SecondWindow::isOpen());
    ASSERT_TRUE(ViewShown());
    Press("atajoIniciar");
    Line("0.50");
    EXPECT_EQ(Find<Label>("VistaDeportista/uiVistaNombre").text, "Pérez, Ana");
    EXPECT_EQ(Find<Label>("VistaDeportista/uiVistaAltura").text, Find<Label>("Figuras/Ultimo/uiUltimaAltura").text);
    Press("atajoVista");
    EXPECT_FALSE(ViewShown());
}
