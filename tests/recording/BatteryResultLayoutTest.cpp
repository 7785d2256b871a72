// SPDX-License-Identifier: GPL-3.0-or-later
// The battery's result as the headless presenter lays it out on the small windows a coach meets:
// once the ninth jump is in, the block bests, the indices and the power lines are drawn whole,
// inside the window and above the footer, in the place of the last jump's large figure.
#include <memory>

#include "RecordingFixture.h"
#include "platform/controls/KeyShortcut.h"
#include "platform/gui/Presenter.h"
#include "platform/log/Log.h"
#include "recording/TestEngine.h"

using namespace Quenda;
using namespace Quenda::Platform;

namespace {

class BatteryResultLayoutTest : public Quenda::Testing::RecordingFixture {
protected:
    void SetUp() override {
        RecordingFixture::SetUp();
        Log::SetStderr(false);
        StartWithAna(70.0f);
    }
    void TearDown() override {
        presenter.reset();
        RecordingFixture::TearDown();
    }
    void Press(const char* shortcut) {
        auto& key = Find<KeyShortcut>(shortcut);
        if (key.interactable) key.onPressed.Emit();
        Frame();
    }

    std::unique_ptr<Presenter> presenter;
};

}  // namespace

TEST_F(BatteryResultLayoutTest, BestsIndicesAndPowerAreWhollyInViewAtTheEnd) {
    struct Window {
        int width;
        int height;
    };
    const Window windows[] = {{800, 600}, {1024, 720}};
    for (const Window& window : windows) {
        const std::string where = std::to_string(window.width) + "x" + std::to_string(window.height);
        SCOPED_TRACE(where);
        SetUp();
        presenter = Presenter::Create(runtime(), Presenter::Mode::Headless, window.width, window.height);
        ASSERT_NE(presenter, nullptr);
        runtime().LoadScreen("Test");
        Frames(2);
        Find<Dropdown>("Formulario/Usuario/usuarioDropdown").Choose(1);
        Frame();
        Press("atajoIniciar");
        auto& engine = *runtime().root().GetComponent<TestEngine>();
        for (int jump = 0; jump < 9; ++jump) {
            Line("0.45");
            if (engine.betweenBlocks()) Press("atajoIniciar");
        }
        ASSERT_TRUE(engine.runComplete());
        Frames(3);
        const std::optional<DrawnRect> footer = presenter->Drawn(*runtime().root().Find("Acciones"));
        ASSERT_TRUE(footer);
        for (const char* name : {"Figuras/Resultado/uiResultsText", "Figuras/Resultado/uiPotenciaText"}) {
            const ScreenObject& object = *runtime().root().Find(name);
            const Label& label = *object.GetComponent<Label>();
            ASSERT_FALSE(label.text.empty()) << name;
            const std::optional<DrawnRect> drawn = presenter->Drawn(object);
            ASSERT_TRUE(drawn) << name << ": not in view";
            EXPECT_GE(drawn->min.y, 0.0f) << name;
            EXPECT_FLOAT_EQ(drawn->visibleMin.y, drawn->min.y) << name << ": cut at the top";
            EXPECT_FLOAT_EQ(drawn->visibleMax.y, drawn->max.y) << name << ": cut at the bottom";
            EXPECT_LE(drawn->max.y, footer->min.y) << name << ": under the footer";
            EXPECT_LE(drawn->max.x, static_cast<float>(window.width)) << name;
        }
        // The result has taken the place of the last jump's large figure.
        EXPECT_FALSE(presenter->Drawn(*runtime().root().Find("Figuras/Ultimo")));
        presenter.reset();
        TearDown();
    }
    SetUp();
}
