// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

#include "ShellFixture.h"
#include "app/ScreenRegistry.h"
#include "platform/controls/Button.h"
#include "platform/controls/Dropdown.h"
#include "platform/controls/Label.h"
#include "platform/runtime/Application.h"
#include "platform/settings/SettingsStore.h"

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
    // The store of a new case is empty, so no answer is recorded and the agreement must show.
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(runtime().root().Find("textVersion")->GetComponent<Label>()->text,
              "v" + Application::version());

    // The choice is stored at once, even while the agreement is still open.
    runtime().root().Find("TipoEntrenamiento/tipoEntrenamientoDropdown")->GetComponent<Dropdown>()->Choose(1);
    EXPECT_EQ(settings().GetString("tipo_entrenamiento"), "test");
    panel->Find("Botones/btnAcceptAgreement")->GetComponent<Button>()->Click();
    EXPECT_FALSE(panel->activeSelf());

    // The settings outlive the restart and the objects of the screen do not, so the panel is
    // looked up again instead of using the old pointer.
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
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(settings().GetInt("privacidad", -1), 0);
}

// A settings file that cannot be used is said under the title, naming the file; with a sound
// one there is nothing to say.
TEST_F(ShellTest, StartScreenSaysWhenTheSettingsFileCannotBeUsed) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("quenda-inicio-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto file = folder / "ajustes.json";
    // The temporary stream closes at the end of this statement, so the broken JSON is on disk
    // before the store below opens it.
    std::ofstream(file) << "{roto";
    SettingsStore::SetCurrent(std::make_unique<SettingsStore>(file));
    ASSERT_FALSE(settings().problem().empty());
    App::RegisterScreens(runtime());
    runtime().LoadScreen("Inicio");
    Frames(1);
    const ScreenObject* aviso = runtime().root().Find("avisoAjustes");
    ASSERT_NE(aviso, nullptr);
    EXPECT_TRUE(aviso->activeInHierarchy());
    const std::string& text = aviso->GetComponent<Label>()->text;
    // The label must carry the store's own message unchanged; the next check makes sure that this
    // message names the file.
    EXPECT_EQ(text, settings().problem());
    EXPECT_NE(text.find(file.string()), std::string::npos) << text;

    // A store without a file has no problem to report. The screen is loaded again so that the
    // notice is decided anew from this store.
    SettingsStore::SetCurrent(std::make_unique<SettingsStore>());
    runtime().LoadScreen("Inicio");
    Frames(1);
    EXPECT_FALSE(runtime().root().Find("avisoAjustes")->activeInHierarchy());
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Quenda::Testing
