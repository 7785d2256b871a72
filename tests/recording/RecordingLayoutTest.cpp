// SPDX-License-Identifier: GPL-3.0-or-later
// The live view as the headless presenter lays it out at the window sizes a coach meets: after
// every jump the newest row stands wholly inside the list's visible area, above the footer, with
// every text of it whole; on a 1080-line window the rows are larger, and a drop jump's row is one
// line on a full-width one.
#include <cmath>
#include <memory>

#include "RecordingFixture.h"
#include "app/screens/RecordingKit.h"
#include "platform/controls/KeyShortcut.h"
#include "platform/controls/ScrollView.h"
#include "platform/controls/Slider.h"
#include "platform/gui/Presenter.h"
#include "platform/gui/TextFit.h"
#include "platform/log/Log.h"
#include "platform/runtime/Screen.h"
#include "recording/EngineBase.h"
#include "recording/TestEngine.h"

using namespace Quenda;
using namespace Quenda::Platform;

namespace {

struct Window {
    int width;
    int height;
};

struct LiveRun {
    const char* screen;
    int salto;  // catalogue index on "Saltos"
    int jumps;
    const char* line;
};

class RecordingLayoutTest : public Quenda::Testing::RecordingFixture {
protected:
    void SetUp() override {
        RecordingFixture::SetUp();
        Log::SetStderr(false);
        // With a weight the rows carry their widest line: the power column and its note.
        StartWithAna(72.5f);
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
    // The newest row is drawn whole, inside the list's view and above the footer.
    void ExpectNewestRowInView(const EngineBase& engine, const std::string& where) {
        Frames(3);
        const ScreenObject& content = *Find<ScrollView>("scrollView").content;
        const int position = engine.lastJumpPosition();
        ASSERT_GE(position, 0) << where;
        const std::optional<DrawnRect> row = presenter->Drawn(content.GetChild(position + 1));
        ASSERT_TRUE(row) << where;
        EXPECT_TRUE(row->reachable()) << where;
        EXPECT_FLOAT_EQ(row->visibleMin.y, row->min.y) << where << ": the row's top is cut";
        EXPECT_FLOAT_EQ(row->visibleMax.y, row->max.y) << where << ": the row's bottom is cut";
        const std::optional<DrawnRect> footer = presenter->Drawn(*runtime().root().Find("Acciones"));
        ASSERT_TRUE(footer) << where;
        EXPECT_LE(row->max.y, footer->min.y) << where << ": the row is under the footer";
        // A jump without contact takes one line, its delete action included; so does a drop jump
        // on a window wide enough. On a tall window the lines are taller.
        using T = EntrenamientoItemTemplate;
        const float line = std::round((Screen::height() >= 1080 ? 1.5f : 1.0f) * T::LineHeight);
        const bool contacto = engine.lastJump() && engine.lastJump()->TiempoContacto > 0.0f;
        if (!contacto || Screen::width() >= 1920) {
            EXPECT_LT(row->max.y - row->min.y, 2.0f * line) << where << ": the row is not one line";
        }
        const std::optional<DrawnRect> vuelo =
            presenter->Drawn(*content.GetChild(position + 1).Find("sectionVuelo"));
        ASSERT_TRUE(vuelo) << where;
        EXPECT_FLOAT_EQ(vuelo->max.y - vuelo->min.y, line) << where << ": the line does not follow the window";
        ExpectWhole(content.GetChild(position + 1), where);
    }
    // No text of object or below it is shortened.
    void ExpectWhole(const ScreenObject& object, const std::string& where) {
        if (!object.activeSelf()) return;
        if (object.GetComponent<Label>() != nullptr) {
            const int node = presenter->layout().Find(object);
            ASSERT_GE(node, 0) << where << " " << object.name();
            for (const std::string& line : presenter->layout().nodes()[static_cast<std::size_t>(node)].lines) {
                EXPECT_EQ(line.find(TextFit::Ellipsis), std::string::npos) << where << ": " << object.name() << " «" << line << "»";
            }
        }
        for (int i = 0; i < object.childCount(); ++i) ExpectWhole(object.GetChild(i), where);
    }

    std::unique_ptr<Presenter> presenter;
};

}  // namespace

TEST_F(RecordingLayoutTest, TheNewestRowIsAlwaysWhollyInViewAtEveryWindowSize) {
    const Window windows[] = {{800, 600}, {1024, 720}, {1920, 1080}};
    const LiveRun runs[] = {{"Saltos", 3, 12, "0.45"}, {"Saltos", 4, 12, "0.20 0.45"}, {"Test", -1, 9, "0.45"}};
    for (const Window& window : windows) {
        for (const LiveRun& run : runs) {
            const std::string where = std::string(run.screen) + " " + std::to_string(run.salto) + " at " +
                                      std::to_string(window.width) + "x" + std::to_string(window.height);
            SCOPED_TRACE(where);
            SetUp();
            presenter = Presenter::Create(runtime(), Presenter::Mode::Headless, window.width, window.height);
            ASSERT_NE(presenter, nullptr);
            runtime().LoadScreen(run.screen);
            Frames(2);
            Find<Dropdown>("Formulario/Usuario/usuarioDropdown").Choose(1);
            if (run.salto >= 0) {
                Find<Dropdown>("Formulario/Salto/saltoDropdown").Choose(run.salto);
                Find<Slider>("Formulario/Repeticiones/repeticionesSlider").SetValue(static_cast<float>(run.jumps));
            }
            Frame();
            // The last height reads from across the hall on a large screen, and is as before up to 720 lines.
            const float figure = Find<Label>("Figuras/Ultimo/uiUltimaAltura").fontSize;
            if (window.height >= 1080) {
                EXPECT_GE(figure, 0.15f * static_cast<float>(window.height));
                if (ScreenObject* cola = runtime().root().Find("Cola/uiCola")) {
                    EXPECT_EQ(cola->GetComponent<Label>()->fontSize, App::RecordingKit::QueueFontSizeFullHd);
                }
            } else {
                EXPECT_EQ(figure, App::RecordingKit::FigureFontSize);
                EXPECT_EQ(Find<Label>("Figuras/Ahora/uiPrompt").fontSize, App::RecordingKit::PromptFontSize);
            }
            Press("atajoIniciar");
            auto& engine = *runtime().root().GetComponent<EngineBase>();
            ASSERT_TRUE(engine.runOpen());
            // The folded form's one line has the whole width: the athlete and the run's summary.
            Frames(2);
            ExpectWhole(*runtime().root().Find("Formulario/Inicio"), where + ", formulario plegado");
            for (int jump = 1; jump <= run.jumps; ++jump) {
                Line(run.line);
                ExpectNewestRowInView(engine, where + ", salto " + std::to_string(jump));
                if (auto* test = dynamic_cast<TestEngine*>(&engine); test != nullptr && test->betweenBlocks()) {
                    Press("atajoIniciar");
                }
            }
            EXPECT_TRUE(engine.runComplete());
            ExpectWhole(*runtime().root().Find("encabezados"), where + ", encabezados");
            TearDown();
        }
    }
    SetUp();
}
