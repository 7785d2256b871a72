#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "app/ScreenRegistry.h"
#include "platform/controls/Button.h"
#include "platform/controls/Dropdown.h"
#include "platform/controls/Label.h"
#include "platform/runtime/Application.h"

namespace Quenda::Testing {
namespace {

using namespace Platform;

// The real start screen: accepting once hides the agreement on every later start.
TEST_F(ShellTest, StartScreenPrivacyGateAcrossLoads) {
    App::RegisterScreens(runtime());
    runtime().LoadScreen("Inicio");
    Frames(1);
    ScreenObject* panel = runtime().root().Find("politicaPrivacidad");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(runtime().root().Find("textVersion")->GetComponent<Label>()->text,
              "v" + Application::version());

    runtime().root().Find("TipoEntrenamiento/tipoEntrenamientoDropdown")->GetComponent<Dropdown>()->Choose(1);
    EXPECT_EQ(settings().GetString("tipo_entrenamiento"), "test");
    panel->Find("Botones/btnAcceptAgreement")->GetComponent<Button>()->Click();
    EXPECT_FALSE(panel->activeSelf());

    runtime().Restart();
    Frames(1);
    EXPECT_FALSE(runtime().root().Find("politicaPrivacidad")->activeSelf());
    EXPECT_FALSE(Application::quitRequested());
}

TEST_F(ShellTest, StartScreenDeclineQuits) {
    App::RegisterScreens(runtime());
    runtime().LoadScreen("Inicio");
    Frames(1);
    runtime().root().Find("politicaPrivacidad/Botones/btnDeclineAgreement")->GetComponent<Button>()->Click();
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(settings().GetInt("privacidad", -1), 0);
}

}  // namespace
}  // namespace Quenda::Testing
