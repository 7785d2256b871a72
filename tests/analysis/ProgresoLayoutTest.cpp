// SPDX-License-Identifier: GPL-3.0-or-later
// "Progreso" as the headless presenter lays it out at the window sizes a coach meets, with every
// view filled: the choices and the chart whole in view without scrolling, nothing wider than the
// window, and the rest (the asymmetry lines, the batteries, "Informe", back) reachable below.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ScreenRegistry.h"
#include "figures/FiguresFixture.h"
#include "platform/controls/Button.h"
#include "platform/controls/Dropdown.h"
#include "platform/controls/InputField.h"
#include "platform/gui/Presenter.h"
#include "platform/log/Log.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Runtime.h"
#include "platform/settings/SettingsStore.h"

namespace {

using namespace Quenda;
using namespace Quenda::Platform;

// Loads the registered "Progreso" screen over a database holding twenty days of jumps and measures
// where a headless presenter draws its controls. The fixture sets the zone, stores the athlete and
// jumps, and registers the screens; the test then makes a new presenter and loads the screen for
// each window size, fills the form as a user would and reads the drawn rectangles. Frames have to
// run between an action and the measurement that depends on it. The case repeats in each time zone
// of the suite.
class ProgresoLayout : public Quenda::Testing::FiguresFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        FiguresFixture::SetUp();
        // Set before the jumps are built, because ToUtc below converts local times with the
        // current zone.
        TimeZone::SetCurrent(GetParam());
        Log::SetStderr(false);
        Application::SetPersistentDataPath(folder.string());
        const std::int32_t ana = AddUsuario(AddLista("Juveniles"), "Pérez", "Ana");
        // The figure charted is power per kilogram, which has no values for an athlete without a
        // stored weight.
        db->execute("update \"Usuario\" set \"Peso\" = 60 where \"ID\" = ?", {std::int64_t{ana}});
        std::vector<Models::Entrenamiento> jumps;
        for (int day = 1; day <= 20; ++day) {
            // 23:30 in Buenos Aires is already 02:30 UTC of the next day, so days grouped by UTC
            // date would begin at the 2nd and leave no line "asimetria/01".
            const std::int64_t at = TimeZone::ToUtc(DateTime(2025, 3, day, 23, 30, 0));
            jumps.push_back(Jump(ana, at, "COUNTER MOVEMENT JUMP PIERNA DERECHA", 20.0f + static_cast<float>(day % 4)));
            jumps.push_back(Jump(ana, at + 60, "COUNTER MOVEMENT JUMP PIERNA DERECHA", 21.0f));
            // The left leg's 18 cm is below each right-leg jump (20 to 23 cm and 21 cm), so both
            // legs are present and differ on each of the twenty days.
            jumps.push_back(Jump(ana, at + 120, "COUNTER MOVEMENT JUMP PIERNA IZQUIERDA", 18.0f));
        }
        ASSERT_TRUE(db->insertAll(jumps));
        SettingsStore::SetCurrent(std::make_unique<SettingsStore>());
        SettingsStore::Current().SetInt("Usuario", ana);
        App::RegisterScreens(Runtime::Instance());
    }
    void TearDown() override {
        // The presenter was created on the runtime, so it goes first; it can still be alive here
        // when an ASSERT left the test in the middle of a pass.
        presenter.reset();
        Runtime::ResetForTests();
        FiguresFixture::TearDown();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Runtime::Instance().Frame(1.0f / 60.0f);
    }
    template <class T>
    T& Find(const std::string& path) {
        ScreenObject* object = Runtime::Instance().root().Find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object->GetComponent<T>();
    }
    std::unique_ptr<Presenter> presenter;
};

TEST_P(ProgresoLayout, TheChoicesAndTheChartAreWholeAndNothingIsWiderThanTheWindow) {
    struct Window {
        int width, height;
    };
    for (const Window w : {Window{800, 600}, Window{1024, 720}, Window{1920, 1080}}) {
        const std::string where = std::to_string(w.width) + "x" + std::to_string(w.height);
        SCOPED_TRACE(where);
        presenter = Presenter::Create(Runtime::Instance(), Presenter::Mode::Headless, w.width, w.height);
        ASSERT_NE(presenter, nullptr);
        Runtime::Instance().LoadScreen("Progreso");
        Frames(2);
        // The right leg's power per kilogram over March, with both legs every day.
        ASSERT_TRUE(Find<Dropdown>("Eleccion/saltoDropdown").Choose(6));
        // The kind is chosen first because it decides which figures are offered: kind 6 has the
        // height at 0 and the power at 1.
        ASSERT_TRUE(Find<Dropdown>("Figura/figuraDropdown").Choose(1));
        Find<InputField>("Rango/desde").SetTextWithoutNotify("01/03/2025");
        Find<InputField>("Rango/hasta").SetTextWithoutNotify("31/03/2025");
        Find<Button>("Rango/btnMostrar").onClick.Emit();
        Frames(3);
        ScreenObject& root = Runtime::Instance().root();
        ASSERT_NE(root.Find("asimetria/20"), nullptr) << "one asymmetry line per day";
        for (const char* name : {"Eleccion/listaDropdown", "Eleccion/usuarioDropdown", "Eleccion/saltoDropdown",
                                 "Rango/btnMostrar", "Figura/figuraDropdown", "chart"}) {
            const std::optional<DrawnRect> drawn = presenter->Drawn(*root.Find(name));
            ASSERT_TRUE(drawn) << name;
            // The visible part equals the whole rectangle only when nothing is clipped, so a
            // control half scrolled out fails here even if it lies inside the window.
            EXPECT_FLOAT_EQ(drawn->visibleMin.y, drawn->min.y) << name << ": cut at the top";
            EXPECT_FLOAT_EQ(drawn->visibleMax.y, drawn->max.y) << name << ": cut at the bottom";
            EXPECT_LE(drawn->max.y, static_cast<float>(w.height)) << name;
            EXPECT_LE(drawn->max.x, static_cast<float>(w.width)) << name;
        }
        for (const char* name : {"cambio", "cambioReal", "asimetria/01", "asimetria/20", "bateriaChart", "Informe/btnInforme",
                                 "Informe/btnInformeExcel",
                                 "btnBack"}) {
            // These may start below the fold, so each is scrolled to and given a few frames before
            // its rectangle is read.
            presenter->Reveal(*root.Find(name));
            Frames(4);
            const std::optional<DrawnRect> drawn = presenter->Drawn(*root.Find(name));
            ASSERT_TRUE(drawn) << name << ": not brought into view";
            EXPECT_TRUE(drawn->reachable()) << name;
            EXPECT_GE(drawn->min.x, 0.0f) << name;
            EXPECT_LE(drawn->max.x, static_cast<float>(w.width)) << name << ": wider than the window";
        }
        // Released before the next pass, since assigning a new presenter would build it while the
        // old one still existed.
        presenter.reset();
    }
}

INSTANTIATE_TEST_SUITE_P(Zones, ProgresoLayout,
                         ::testing::Values("America/Argentina/Buenos_Aires", "Pacific/Auckland"),
                         [](const auto& info) {
                             // Test names take only letters, digits and underscores:
                             // "Pacific/Auckland" becomes "Pacific_Auckland".
                             std::string name = info.param;
                             for (char& c : name) {
                                 if (c == '/') c = '_';
                             }
                             return name;
                         });

}  // namespace
