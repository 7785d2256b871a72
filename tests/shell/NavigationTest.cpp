// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "platform/controls/Label.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Input.h"
#include "shell/InicioUI.h"
#include "shell/UIUtility.h"

namespace Quenda::Testing {
namespace {

using namespace Platform;

// Drives the navigation and start-screen components through the runtime with small hand-built
// screens instead of the real ones. Input and start-up work take effect when a frame runs, so the
// cases act, run a frame and then check. Loads, quit requests and stored answers are checked
// straight after the call. The screens and the settings are reached through the shared runtime and
// store that the fixture provides.
TEST_F(ShellTest, BackKeyCallsBackOncePerPress) {
    auto& utility = runtime().CreateObject("ui").AddComponent<UIUtility>();
    int backs = 0;
    utility.onBack.Add([&] { ++backs; });
    Input::PressKey(Key::Escape);
    Frames(1);
    // With the first press above, the key is pressed in four frames without a release, and this
    // has to count as one call.
    for (int i = 0; i < 3; ++i) {
        Input::PressKey(Key::Escape);  // held: the platform repeats the key
        Frames(1);
    }
    EXPECT_EQ(backs, 1);
    // The release needs a frame of its own; after it the next press counts as new, which brings
    // the total to 2.
    Input::ReleaseKey(Key::Escape);
    Frames(1);
    Input::PressKey(Key::Escape);
    Frames(1);
    EXPECT_EQ(backs, 2);
}

TEST_F(ShellTest, VersionLabelIsSetAtStartOnlyWhenConfigured) {
    ScreenObject& object = runtime().CreateObject("ui");
    auto& label = object.AddChild("version").AddComponent<Label>();
    label.text = "sin tocar";
    // This component gets no label, although one hangs below its own object. The label must
    // therefore change through the second component, which is given it explicitly.
    object.AddComponent<UIUtility>();
    auto& withLabel = runtime().CreateObject("ui2").AddComponent<UIUtility>();
    withLabel.textVersion = &label;
    EXPECT_EQ(label.text, "sin tocar") << "not before the first frame";
    Frames(1);
    EXPECT_EQ(label.text, "v" + Application::version());
}

TEST_F(ShellTest, NavigationActionsLoadAndQuit) {
    int builds = 0;
    runtime().RegisterScreen("Inicio", [&](ScreenObject& root) {
        ++builds;
        root.AddComponent<UIUtility>();
    });
    runtime().RegisterScreen("Lista", [&](ScreenObject& root) { root.AddComponent<UIUtility>(); });
    runtime().LoadScreen("Inicio");
    auto* utility = runtime().root().GetComponent<UIUtility>();
    utility->LoadScene("Lista");
    EXPECT_EQ(runtime().currentScreenName(), "Lista");
    // Index 0 is "Inicio", the first screen registered. The component is fetched from the root
    // again before each call, because every load builds a new one.
    runtime().root().GetComponent<UIUtility>()->LoadScene(0);
    runtime().root().GetComponent<UIUtility>()->Restart();
    // LoadScreen, LoadScene(0) and Restart each build "Inicio" once, which makes 3.
    EXPECT_EQ(builds, 3);
    EXPECT_EQ(runtime().currentScreenIndex(), 0);
    runtime().root().GetComponent<UIUtility>()->ApplicationExit();
    EXPECT_TRUE(Application::quitRequested());
}

// The parameter pairs the stored answer, or none at all, with whether the panel should be visible.
class PrivacyGate : public ShellTest,
                    public ::testing::WithParamInterface<std::pair<std::optional<int>, bool>> {};

TEST_P(PrivacyGate, PanelShownOnlyUntilAccepted) {
    const auto [stored, shown] = GetParam();
    if (stored) settings().SetInt("privacidad", *stored);
    ScreenObject& screen = runtime().CreateObject("inicio");
    ScreenObject& panel = screen.AddChild("politicaPrivacidad");
    // The panel starts in the opposite state, so the check passes only if the component really set
    // it.
    panel.SetActive(!shown);
    screen.AddComponent<InicioUI>().politicaPrivacidad = &panel;
    Frames(1);
    EXPECT_EQ(panel.activeSelf(), shown);
}

// No answer and 0 both show the panel. The value 2 is here because it hides the panel just as 1
// does.
INSTANTIATE_TEST_SUITE_P(Stored, PrivacyGate,
                         ::testing::Values(std::make_pair(std::optional<int>{}, true),
                                           std::make_pair(std::optional<int>{0}, true),
                                           std::make_pair(std::optional<int>{1}, false),
                                           std::make_pair(std::optional<int>{2}, false)));

TEST_F(ShellTest, AcceptStoresOneAndDeclineStoresZeroAndQuits) {
    ScreenObject& screen = runtime().CreateObject("inicio");
    ScreenObject& panel = screen.AddChild("politicaPrivacidad");
    auto& inicio = screen.AddComponent<InicioUI>();
    inicio.politicaPrivacidad = &panel;
    Frames(1);
    inicio.AcceptAgreement();
    EXPECT_EQ(settings().GetInt("privacidad"), 1);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_FALSE(Application::quitRequested());
    // Declining after accepting must overwrite the stored 1. The default of -1 below shows that
    // the 0 was written and is not just a missing key.
    inicio.DeclineAgreement();
    EXPECT_EQ(settings().GetInt("privacidad", -1), 0);
    EXPECT_TRUE(Application::quitRequested());

    inicio.SetTipoEntrenamiento("test");
    EXPECT_EQ(settings().GetString("tipo_entrenamiento"), "test");
}

}  // namespace
}  // namespace Quenda::Testing
