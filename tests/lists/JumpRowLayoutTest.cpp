// SPDX-License-Identifier: GPL-3.0-or-later
// Jump rows as the headless presenter lays them out in a narrow window: rows never cover one
// another, every figure stays inside its row, and the headings stand over their figures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lists/EntrenamientoItemTemplate.h"
#include "lists/EntrenamientoItemToggle.h"
#include "lists/LIEntrenamientos.h"
#include "platform/controls/RectBox.h"
#include "platform/controls/ScrollView.h"
#include "platform/controls/ToggleGroupCustom.h"
#include "platform/gui/Presenter.h"
#include "platform/locale/Locale.h"
#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"
#include "records/Entrenamiento.h"
#include "records/EntrenamientoItem.h"
#include "support/ProcessStateTest.h"

using namespace Quenda;
using namespace Quenda::Platform;

namespace {

// Loads a screen with two groups of headings above a 420-high scrolling list, adds four drop jumps
// and compares the rectangles the headless presenter reports for them. SetUp only registers the
// screen's builder, so headings and list stay null until the test creates the presenter, loads the
// screen and runs a frame. The test then adds its rows, runs more frames and reads positions
// through the presenter. The same presenter answers for rows, figures and headings, so their
// coordinates can be compared directly.
class JumpRowLayoutTest : public Quenda::Testing::ProcessStateTest {
protected:
    JumpRowLayoutTest() : ProcessStateTest({.locale = "es_ES", .zone = std::nullopt}) {}

    void SetUp() override {
        Log::SetStderr(false);
        ProcessStateTest::SetUp();
        // The lambda captures this and fills headings and list when the screen is built, so
        // neither may be used before LoadScreen.
        runtime().RegisterScreen("Filas", [this](ScreenObject& root) {
            root.AddComponent<RectBox>().padding = 16.0f;
            headings = &EntrenamientoItemTemplate::AddHeadings(root);
            ScreenObject& area = root.AddChild("lista");
            auto& box = area.AddComponent<RectBox>();
            box.scroll = true;
            box.height = 420.0f;
            auto& group = area.AddComponent<ToggleGroupCustom>();
            ScreenObject& content = area.AddChild("scrollContent");
            auto& contentBox = content.AddComponent<RectBox>();
            area.AddComponent<ScrollView>().content = &content;
            // The template is the first child of the content, which is why the jumps are read as
            // children 1 to 4 and not from 0.
            ScreenObject& row = content.AddChild("itemToClone", EntrenamientoItemTemplate::Builder(true));
            list = &area.AddComponent<LIEntrenamientos>();
            list->scrollContent = contentBox;
            list->toggleGroup = group;
            list->itemToClone = row.GetComponent<BasicItemToggle>();
            // The list is given the second heading group, the one over the piso, q and rsi
            // figures; the test expects it active once drop jumps are listed.
            list->encabezadoPiso = headings->GetChild(1);
        });
    }
    void TearDown() override {
        // The presenter was created on the runtime, so it goes before the base class tears its
        // state down.
        presenter.reset();
        ProcessStateTest::TearDown();
    }
    static Runtime& runtime() { return Runtime::Instance(); }

    std::unique_ptr<Presenter> presenter;
    ScreenObject* headings = nullptr;
    LIEntrenamientos* list = nullptr;
};

}  // namespace

TEST_F(JumpRowLayoutTest, RowsNeverOverlapAndHeadingsStandOverTheirFigures) {
    presenter = Presenter::Create(runtime(), Presenter::Mode::Headless, 800, 600);
    ASSERT_NE(presenter, nullptr);
    runtime().LoadScreen("Filas");
    runtime().Frame(1.0f / 60.0f);
    // Drop jumps with the widest figures a row shows, the last far from the others.
    for (const auto& [contacto, vuelo] : std::vector<std::pair<float, float>>{
             {0.250f, 0.500f}, {1.999f, 0.999f}, {0.040f, 0.450f}, {0.230f, 0.300f}}) {
        Models::Entrenamiento e;
        e.TipoSalto = "DROP JUMP";
        e.SetMedicion(2, contacto, vuelo);
        list->Add(std::make_shared<EntrenamientoItem>(e), {});
    }
    // Runs a few frames after the last Add, so the new rows are laid out and drawn before their
    // rectangles are read.
    for (int i = 0; i < 3; ++i) runtime().Frame(1.0f / 60.0f);

    const ScreenObject& content = list->scrollContent->gameObject();
    std::optional<DrawnRect> previous;
    int whole = 0;
    // Starts at 1 to step over the hidden template, which has no rectangle to compare.
    for (int number = 1; number <= 4; ++number) {
        const ScreenObject& row = content.GetChild(number);
        const std::optional<DrawnRect> rowRect = presenter->Drawn(row);
        ASSERT_TRUE(rowRect) << number;
        // Y grows downwards, so the bottom of the row above may touch the top of this one but not
        // pass it.
        if (previous) {
            EXPECT_LE(previous->max.y, rowRect->min.y) << "row " << number << " covers the one above";
        }
        // Stored before the continue below, so that a row cut off by the view still takes part in
        // the overlap check with the next one.
        previous = rowRect;
        // A row partly below the view is drawn only as far as it shows.
        if (rowRect->visibleMax.y < rowRect->max.y) continue;
        const auto& item = *row.GetComponent<EntrenamientoItemToggle>();
        ++whole;
        for (const auto* label : {item.vuelo.get(), item.altura.get(), item.velocidad.get(), item.aviso.get(),
                                  item.piso.get(), item.q.get(), item.rsi.get()}) {
            const std::optional<DrawnRect> at = presenter->Drawn(label->gameObject());
            ASSERT_TRUE(at) << "row " << number << " " << label->gameObject().name();
            EXPECT_GE(at->min.y, rowRect->min.y) << label->gameObject().name();
            EXPECT_LE(at->max.y, rowRect->max.y) << label->gameObject().name();
            EXPECT_LE(at->max.x, rowRect->max.x) << label->gameObject().name();
        }
    }
    // Figures are checked only in rows that show whole, so without this the test could pass having
    // looked at hardly any.
    EXPECT_GE(whole, 2);
    // Each heading starts where its column's figures start.
    const auto& first = *content.GetChild(1).GetComponent<EntrenamientoItemToggle>();
    const ScreenObject& vueloHeadings = headings->GetChild(0);
    const ScreenObject& pisoHeadings = headings->GetChild(1);
    EXPECT_TRUE(pisoHeadings.activeSelf());
    // In both heading groups the headings over figures begin at child 2. They are paired with the
    // labels of the first row, which stands for the column.
    const std::vector<std::pair<const ScreenObject*, const ScreenObject*>> columns = {
        {&vueloHeadings.GetChild(2), &first.vuelo->gameObject()},
        {&vueloHeadings.GetChild(3), &first.altura->gameObject()},
        {&vueloHeadings.GetChild(4), &first.velocidad->gameObject()},
        {&pisoHeadings.GetChild(2), &first.piso->gameObject()},
        {&pisoHeadings.GetChild(3), &first.q->gameObject()},
        {&pisoHeadings.GetChild(4), &first.rsi->gameObject()},
    };
    for (const auto& [heading, figure] : columns) {
        const auto h = presenter->Drawn(*heading);
        const auto f = presenter->Drawn(*figure);
        ASSERT_TRUE(h && f) << figure->name();
        // Left edges may differ by up to 4 units: a heading at 100 accepts a figure starting
        // anywhere from 96 to 104.
        EXPECT_NEAR(h->min.x, f->min.x, 4.0f) << figure->name();
    }
}
