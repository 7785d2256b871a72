// SPDX-License-Identifier: GPL-3.0-or-later
// The screens where a coach reads captions and names, as the headless presenter lays them out:
// at 1024x720 no caption, label, button or chosen kind of them is shortened with "…", and at
// 800x600 neither are the athlete's form, the statistics' figures nor the series' setup (but for
// the two longest kind names), and the line of keys keeps to one line.
#include <memory>
#include <string>
#include <vector>

#include "RecordingFixture.h"
#include "app/ScreenRegistry.h"
#include "platform/controls/Dropdown.h"
#include "platform/gui/Presenter.h"
#include "platform/gui/TextFit.h"
#include "platform/log/Log.h"
#include "platform/runtime/Application.h"

using namespace Quenda;
using namespace Quenda::Platform;

namespace {

struct View {
    const char* screen;
    const char* panel;     // shown over the screen, or null
    const char* part;      // the part checked, or null for the whole screen
    const char* dropdown;  // a drop-down set to each of its options in turn, or null
};

class WholeTextTest : public Quenda::Testing::RecordingFixture {
protected:
    void SetUp() override {
        RecordingFixture::SetUp();
        Log::SetStderr(false);
        Application::SetPersistentDataPath(folder.string());
        Models::Usuario ana;
        ana.Apellido = "Pérez";
        ana.Nombre = "Ana";
        Seed({}, {ana});
        App::RegisterScreens(runtime());
    }
    void TearDown() override {
        presenter.reset();
        RecordingFixture::TearDown();
    }
    static bool Within(const ScreenObject* object, const ScreenObject* part) {
        for (; object != nullptr; object = object->parent()) {
            if (object == part) return true;
        }
        return false;
    }
    // Every text of part drawn shortened in the last frame, as "name «text»".
    std::vector<std::string> Shortened(const ScreenObject& part) const {
        std::vector<std::string> cut;
        for (const LayoutPass::Node& node : presenter->layout().nodes()) {
            if (node.object == nullptr || !Within(node.object, &part)) continue;
            for (const std::string& line : node.lines) {
                if (line.find(TextFit::Ellipsis) != std::string::npos) cut.push_back(node.object->name() + " «" + line + "»");
            }
            const auto* dropdown = node.object->GetComponent<Dropdown>();
            if (dropdown != nullptr && presenter->CaptionShortened(*node.object))
                cut.push_back(node.object->name() + " «" + dropdown->captionText() + "»");
        }
        return cut;
    }
    // The texts of the view shortened at width × height, each drop-down option in turn.
    std::vector<std::string> ShortenedIn(const View& view, int width, int height) {
        SetUp();
        presenter = Presenter::Create(runtime(), Presenter::Mode::Headless, width, height);
        if (presenter == nullptr) return {"no presenter"};
        runtime().LoadScreen(view.screen);
        Frames(2);
        if (view.panel != nullptr) runtime().root().Find(view.panel)->SetActive(true);
        Frames(2);
        const ScreenObject& part = view.part != nullptr ? *runtime().root().Find(view.part) : runtime().root();
        std::vector<std::string> cut = Shortened(part);
        if (view.dropdown != nullptr) {
            auto& dropdown = *runtime().root().Find(view.dropdown)->GetComponent<Dropdown>();
            for (int option = 0; option < static_cast<int>(dropdown.options().size()); ++option) {
                dropdown.Choose(option);
                Frames(2);
                for (std::string& text : Shortened(part)) cut.push_back(std::move(text));
            }
        }
        presenter.reset();
        TearDown();
        return cut;
    }

    // The lines the object at path is drawn in on screen at width × height.
    std::vector<std::string> LinesIn(const char* screen, const char* path, int width, int height) {
        SetUp();
        presenter = Presenter::Create(runtime(), Presenter::Mode::Headless, width, height);
        std::vector<std::string> lines;
        if (presenter == nullptr) return {"no presenter"};
        runtime().LoadScreen(screen);
        Frames(3);
        const ScreenObject* object = runtime().root().Find(path);
        for (const LayoutPass::Node& node : presenter->layout().nodes()) {
            if (node.object == object) lines = node.lines;
        }
        presenter.reset();
        TearDown();
        return lines;
    }

    std::unique_ptr<Presenter> presenter;
};

}  // namespace

TEST_F(WholeTextTest, CaptionsNamesAndKindsShowWhole) {
    const View at1024[] = {
        {"Usuarios", "formUsuario", nullptr, "formUsuario/SexoFila/Sexo"},
        {"Estadisticas", "modalSuccess", nullptr, "saltoDropdown"},
        {"Saltos", nullptr, "Formulario", "Formulario/Salto/saltoDropdown"},
        {"Saltos", nullptr, "Acciones", nullptr},
        {"Saltos", nullptr, "Cola", nullptr},
        {"Test", nullptr, "Formulario", nullptr},
        {"Test", nullptr, "Cola", nullptr},
        {"Test", nullptr, "Acciones", nullptr},
        {"Repetidos", nullptr, "Formulario", nullptr},
    };
    for (const View& view : at1024) {
        SCOPED_TRACE(std::string(view.screen) + " " + (view.part != nullptr ? view.part : "") + " at 1024x720");
        EXPECT_EQ(ShortenedIn(view, 1024, 720), std::vector<std::string>{});
    }
    const View at800[] = {
        {"Usuarios", "formUsuario", "formUsuario", nullptr},
        {"Estadisticas", "modalSuccess", "modalSuccess/Cifras", nullptr},
        {"Saltos", nullptr, "Formulario", "Formulario/Salto/saltoDropdown"},
        {"Test", nullptr, "Formulario", nullptr},
    };
    // The single-leg counter-movement names are drawn at the smallest size and still do not fit
    // half of an 800-pixel window beside their caption.
    const std::vector<std::string> longest = {"saltoDropdown «COUNTER MOVEMENT JUMP PIERNA IZQUIERDA»",
                                              "saltoDropdown «COUNTER MOVEMENT JUMP PIERNA DERECHA»"};
    for (const View& view : at800) {
        SCOPED_TRACE(std::string(view.screen) + " at 800x600");
        EXPECT_EQ(ShortenedIn(view, 800, 600), view.dropdown != nullptr ? longest : std::vector<std::string>{});
    }
    SetUp();
}

TEST_F(WholeTextTest, TheLineOfKeysIsOneWholeLineAt800AndSaysWhatTheScreensKeysDo) {
    const std::vector<std::string> serie = LinesIn("Saltos", "uiTeclas", 800, 600);
    const std::vector<std::string> test = LinesIn("Test", "uiTeclas", 800, 600);
    SetUp();
    ASSERT_EQ(serie.size(), 1u);
    EXPECT_EQ(serie[0].find("siguiente bloque"), std::string::npos) << "a series has no blocks";
    EXPECT_NE(serie[0].find("Supr: borrar"), std::string::npos);
    ASSERT_EQ(test.size(), 1u);
    EXPECT_NE(test[0].find("siguiente bloque"), std::string::npos);
    EXPECT_NE(test[0].find("Supr: repetir"), std::string::npos) << "the battery's Supr repeats, it deletes nothing";
}
