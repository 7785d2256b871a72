// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics results panel as the headless presenter lays it out on small windows: its
// closing footer whole inside the window and its chart tall enough to read.
#include <memory>

#include "RecordingFixture.h"
#include "app/ScreenRegistry.h"
#include "platform/gui/Presenter.h"
#include "platform/log/Log.h"
#include "platform/runtime/Application.h"

using namespace Quenda;
using namespace Quenda::Platform;

namespace {

class StatisticsPanelLayoutTest : public Quenda::Testing::RecordingFixture {
protected:
    void SetUp() override {
        RecordingFixture::SetUp();
        Log::SetStderr(false);
        Application::SetPersistentDataPath(folder.string());
        App::RegisterScreens(runtime());
    }
    void TearDown() override {
        presenter.reset();
        RecordingFixture::TearDown();
    }
    std::unique_ptr<Presenter> presenter;
};

}  // namespace

TEST_F(StatisticsPanelLayoutTest, TheFooterIsWholeAndTheChartReadableOnSmallWindows) {
    struct Case {
        int width, height;
        float chartAtLeast;
    };
    // At 800x600 the figures above the chart scroll; only the footer must be whole there. At
    // 1024x720 the power line and its note leave the chart 80 px in view before scrolling.
    const Case cases[] = {{800, 600, 0.0f}, {1024, 720, 80.0f}, {1920, 1080, 200.0f}};
    for (const Case& c : cases) {
        const std::string where = std::to_string(c.width) + "x" + std::to_string(c.height);
        SCOPED_TRACE(where);
        SetUp();
        presenter = Presenter::Create(runtime(), Presenter::Mode::Headless, c.width, c.height);
        ASSERT_NE(presenter, nullptr);
        runtime().LoadScreen("Estadisticas");
        Frames(2);
        ScreenObject* panel = runtime().root().Find("modalSuccess");
        ASSERT_NE(panel, nullptr);
        panel->SetActive(true);
        Frames(3);
        for (const char* name : {"btnCerrarResultados", "ValorGrafico/btnCambiarValor"}) {
            const ScreenObject* object = panel->Find(name);
            ASSERT_NE(object, nullptr) << name;
            const std::optional<DrawnRect> drawn = presenter->Drawn(*object);
            EXPECT_TRUE(drawn) << name << ": not in view";
            if (!drawn) continue;
            EXPECT_GE(drawn->min.y, 0.0f) << name;
            EXPECT_LE(drawn->max.y, static_cast<float>(c.height)) << name;
            EXPECT_FLOAT_EQ(drawn->visibleMin.y, drawn->min.y) << name << ": cut at the top";
            EXPECT_FLOAT_EQ(drawn->visibleMax.y, drawn->max.y) << name << ": cut at the bottom";
        }
        const std::optional<DrawnRect> chart = presenter->Drawn(*panel->Find("chart"));
        // Where the figures above it scroll, the chart may start out of view.
        EXPECT_TRUE(chart || c.chartAtLeast == 0.0f);
        if (chart) {
            EXPECT_GE(chart->visibleMax.y - chart->visibleMin.y, c.chartAtLeast);
        }
        presenter.reset();
        TearDown();
    }
}
