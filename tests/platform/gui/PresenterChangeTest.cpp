// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a frame has anything new to draw, and whether the layout runs again, as the controls
// and the tree report their own changes: a table over every control type and property.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/BarChart.h"
#include "platform/controls/BarMaterial.h"
#include "platform/controls/Button.h"
#include "platform/controls/Dropdown.h"
#include "platform/controls/Image.h"
#include "platform/controls/InputField.h"
#include "platform/controls/Label.h"
#include "platform/controls/LineChart.h"
#include "platform/controls/RectBox.h"
#include "platform/controls/ScrollView.h"
#include "platform/controls/Slider.h"
#include "platform/controls/ToggleCustom.h"
#include "platform/gui/HeadlessScreenTest.h"
#include "platform/runtime/Revision.h"
#include "platform/runtime/Runtime.h"

namespace Quenda::Platform {
namespace {

// Checks that the presenter draws and lays out again after a change and stays idle without one.
// Build makes the screen "Prueba" with the controls under test and notes their addresses in
// Controls; the tests change the controls through these pointers and advance frames with Run.
// Three signals are read: ChangedSinceDrawn for something new to draw, arrangeCount for a new
// layout, and Revision::paint for the running count of paint changes. Settle has to come before a
// reading, because a freshly loaded screen still causes changes of its own.
struct Controls {
    Label* label = nullptr;
    Image* image = nullptr;
    RectBox* box = nullptr;
    ScrollView* view = nullptr;
    Button* button = nullptr;
    ToggleCustom* toggle = nullptr;
    Dropdown* dropdown = nullptr;
    InputField* field = nullptr;
    Slider* slider = nullptr;
    BarChart* bars = nullptr;
    LineChart* lines = nullptr;
    // The pointers do not own anything: the objects belong to the screen's tree, and loading the
    // screen again makes Build replace them all.
    ScreenObject* root = nullptr;
};

class PresenterChanges : public HeadlessScreenTest {
protected:
    PresenterChanges() : HeadlessScreenTest(1024, 720) {}

    // Gives the controls enough content for the changes to act on, and the names that the tests
    // later look up by path, such as "caja/dentro". Renaming an object here breaks those lookups.
    void Build(ScreenObject& root) override {
        c.root = &root;
        root.AddComponent<RectBox>().padding = 8.0f;
        c.label = &root.AddChild("etiqueta").AddComponent<Label>();
        c.label->text = "Hola";
        ScreenObject& barra = root.AddChild("barra");
        barra.AddComponent<RectBox>().height = 20.0f;
        c.image = &barra.AddComponent<Image>();
        ScreenObject& caja = root.AddChild("caja");
        c.box = &caja.AddComponent<RectBox>();
        caja.AddChild("dentro").AddComponent<Label>().text = "dentro";
        ScreenObject& lista = root.AddChild("lista");
        lista.AddComponent<RectBox>().height = 120.0f;
        c.view = &lista.AddComponent<ScrollView>();
        ScreenObject& contenido = lista.AddChild("contenido");
        contenido.AddComponent<RectBox>();
        c.view->content = &contenido;
        // Twenty rows make row 19, the target of the scrollToRow entry, the last one.
        for (int i = 0; i < 20; ++i) contenido.AddChild("fila").AddComponent<Label>().text = "Fila";
        ScreenObject& boton = root.AddChild("boton");
        c.button = &boton.AddComponent<Button>();
        boton.AddComponent<Label>().text = "Pulsar";
        c.toggle = &root.AddChild("interruptor").AddComponent<ToggleCustom>();
        c.dropdown = &root.AddChild("opciones").AddComponent<Dropdown>();
        // Two options, so that the SetValue(1) entry picks an option that exists and is not the
        // first.
        c.dropdown->AddOptions(std::vector<std::string>{"Uno", "Dos"});
        c.field = &root.AddChild("campo").AddComponent<InputField>();
        c.slider = &root.AddChild("deslizador").AddComponent<Slider>();
        // The slider entries set 4 and 6, which both lie below this maximum.
        c.slider->maxValue = 10.0f;
        c.bars = &root.AddChild("barras").AddComponent<BarChart>();
        c.bars->AddGroup("Altura");
        // The group and the category together name the bar that SetValue and SlideValue address as
        // "Ana", "Altura".
        c.bars->AddCategory("Ana", std::make_shared<BarMaterial>());
        c.lines = &root.AddChild("lineas").AddComponent<LineChart>();
        // Two labels, matching the two values of the series that the AddSeries entry adds.
        c.lines->SetLabels({"1", "2"});
    }

    // Frames until the presenter's own follow-ups (a scroll written back, say) are drawn.
    void Settle() { ASSERT_TRUE(Run("frames 4\n").ok); }

    // Refilled by Build at each load, so a test must read it afresh after loading and not keep
    // copies of its pointers.
    Controls c;
};

// One row of the table: a single change and what it should cause. The function takes the controls
// as an argument instead of capturing them, so a table built once works on the controls of each
// new load.
struct Change {
    std::string what;
    // Checked in both directions: a change marked false fails the test if the layout does run
    // again. Label::fontSize is true because it alters the text's size, while Label::color is
    // false because it needs painting alone.
    bool layout;  // whether the layout depends on it
    std::function<void(Controls&)> make;
};

TEST_F(PresenterChanges, AFrameAfterNoChangeHasNothingToDrawAndOneAfterAnyChangeHas) {
    // An entry must set something other than what the screen already holds, since assigning an
    // equal value may count as no change at all. A new property of a control needs a row here,
    // with the layout flag set if sizes or positions depend on it. Scrolling entries are marked
    // false: they move the content without arranging it again.
    const std::vector<Change> changes = {
        {"Label::text", true, [](Controls& c) { c.label->text = "Adiós"; }},
        {"Label::color", false, [](Controls& c) { c.label->color = Color{1.0f, 0.0f, 0.0f, 1.0f}; }},
        {"Label::fontSize", true, [](Controls& c) { c.label->fontSize = 30.0f; }},
        {"Image::color", false, [](Controls& c) { c.image->color = Color::Black(); }},
        {"Image::SetFillAmount", false, [](Controls& c) { c.image->SetFillAmount(0.25f); }},
        {"RectBox::width", true, [](Controls& c) { c.box->width = 200.0f; }},
        {"RectBox::height", true, [](Controls& c) { c.box->height = 90.0f; }},
        {"RectBox::direction", true, [](Controls& c) { c.box->direction = RectBox::Direction::Horizontal; }},
        {"RectBox::columns", true, [](Controls& c) { c.box->columns = 3; }},
        {"RectBox::spacing", true, [](Controls& c) { c.box->spacing = 12.0f; }},
        {"RectBox::padding", true, [](Controls& c) { c.box->padding = 6.0f; }},
        {"RectBox::background", false, [](Controls& c) { c.box->background = Color::Black(); }},
        {"RectBox::modal", true, [](Controls& c) { c.box->modal = true; }},
        {"RectBox::scroll", true, [](Controls& c) { c.box->scroll = true; }},
        {"RectBox::footer", true, [](Controls& c) { c.box->footer = true; }},
        {"ScrollView::verticalNormalizedPosition", false, [](Controls& c) { c.view->verticalNormalizedPosition = 0.0f; }},
        {"ScrollView::scrollToRow", false, [](Controls& c) { c.view->scrollToRow = 19; }},
        {"ScrollView::virtualRowCount", true, [](Controls& c) { c.view->virtualRowCount = 20; }},
        {"ScrollView::rowHeight", true, [](Controls& c) { c.view->rowHeight = 30.0f; }},
        {"ScrollView::virtualFirstRow", true, [](Controls& c) { c.view->virtualFirstRow = 2; }},
        {"Button::interactable", false, [](Controls& c) { c.button->interactable = false; }},
        {"ToggleCustom::SetIsOn", false, [](Controls& c) { c.toggle->SetIsOn(true); }},
        {"ToggleCustom::SetInteractable", false, [](Controls& c) { c.toggle->SetInteractable(false); }},
        {"Dropdown::interactable", false, [](Controls& c) { c.dropdown->interactable = false; }},
        {"Dropdown::SetValue", false, [](Controls& c) { c.dropdown->SetValue(1); }},
        {"Dropdown::AddOptions", false, [](Controls& c) { c.dropdown->AddOptions(std::vector<std::string>{"Tres"}); }},
        {"Dropdown::ClearOptions", false, [](Controls& c) { c.dropdown->ClearOptions(); }},
        {"InputField::SetText", false, [](Controls& c) { c.field->SetText("Ana"); }},
        {"InputField::SetTextWithoutNotify", false, [](Controls& c) { c.field->SetTextWithoutNotify("Luis"); }},
        {"InputField::interactable", false, [](Controls& c) { c.field->interactable = false; }},
        {"InputField::placeholder", false, [](Controls& c) { c.field->placeholder = "Nombre"; }},
        {"InputField::contentType", false, [](Controls& c) { c.field->contentType = InputField::ContentType::Password; }},
        {"Slider::SetValue", false, [](Controls& c) { c.slider->SetValue(4.0f); }},
        {"Slider::SetValueWithoutNotify", false, [](Controls& c) { c.slider->SetValueWithoutNotify(6.0f); }},
        {"Slider::minValue", false, [](Controls& c) { c.slider->minValue = 1.0f; }},
        {"Slider::maxValue", false, [](Controls& c) { c.slider->maxValue = 20.0f; }},
        {"Slider::wholeNumbers", false, [](Controls& c) { c.slider->wholeNumbers = true; }},
        {"Slider::interactable", false, [](Controls& c) { c.slider->interactable = false; }},
        {"BarChart::SetValue", false, [](Controls& c) { c.bars->SetValue("Ana", "Altura", 30.0); }},
        {"BarChart::axisColor", false, [](Controls& c) { c.bars->axisColor = Color::White(); }},
        {"BarChart::labelColor", false, [](Controls& c) { c.bars->labelColor = Color::White(); }},
        {"BarChart::barWidth", false, [](Controls& c) { c.bars->barWidth = 10.0f; }},
        {"BarChart::height", false, [](Controls& c) { c.bars->height = 100.0f; }},
        {"BarChart::axisTitle", false, [](Controls& c) { c.bars->axisTitle = "cm"; }},
        {"BarChart::minimumSlot", false, [](Controls& c) { c.bars->minimumSlot = 10.0f; }},
        {"BarChart::firstVisible", false, [](Controls& c) { c.bars->firstVisible = 0; }},
        {"BarChart::selectedCategory", false, [](Controls& c) { c.bars->selectedCategory = 0; }},
        {"LineChart::AddSeries", false, [](Controls& c) { c.lines->AddSeries("Ana", Color::Black(), {1.0, 2.0}); }},
        {"LineChart::axisColor", false, [](Controls& c) { c.lines->axisColor = Color::White(); }},
        {"LineChart::labelColor", false, [](Controls& c) { c.lines->labelColor = Color::White(); }},
        {"LineChart::height", false, [](Controls& c) { c.lines->height = 100.0f; }},
        {"LineChart::axisTitle", false, [](Controls& c) { c.lines->axisTitle = "cm"; }},
        {"LineChart::emptyText", false, [](Controls& c) { c.lines->emptyText = "Nada"; }},
        {"ScreenObject::AddChild", true, [](Controls& c) { c.root->AddChild("nuevo").AddComponent<Label>().text = "x"; }},
        {"ScreenObject::AddComponent", true, [](Controls& c) { c.root->Find("caja/dentro")->AddComponent<Image>(); }},
        {"ScreenObject::SetActive", true, [](Controls& c) { c.root->Find("caja")->SetActive(false); }},
        {"ScreenObject::SetSiblingIndex", true, [](Controls& c) { c.root->Find("boton")->SetSiblingIndex(0); }},
        {"ScreenObject::SetName", true, [](Controls& c) { c.root->Find("caja")->SetName("Botones"); }},
        {"Runtime::Destroy", true, [](Controls& c) { Runtime::Instance().Destroy(*c.root->Find("caja")); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // Each entry starts from a newly built screen, so that changes do not add up. Without
        // this, the entries after RectBox::modal or RectBox::footer would be measured on a
        // different arrangement.
        Runtime::Instance().LoadScreen("Prueba");
        Settle();
        EXPECT_FALSE(presenter->ChangedSinceDrawn()) << "a settled screen has nothing new";
        // Two idle frames more show that drawing does not itself cause a change, which would keep
        // the window redrawing for ever.
        ASSERT_TRUE(Run("frames 2\n").ok);
        EXPECT_FALSE(presenter->ChangedSinceDrawn()) << "frames without a change stay unchanged";
        // The same presenter serves the whole table and its count keeps growing, so the check
        // needs the count from just before the change.
        const int arranged = presenter->layout().arrangeCount();

        // The change must be reported at once, before a frame runs: the control or the tree
        // announces it, and the presenter does not have to find it while drawing.
        change.make(c);
        EXPECT_TRUE(presenter->ChangedSinceDrawn());
        ASSERT_TRUE(Run("frames 1\n").ok);
        // Asks whether the count grew, not by how much, so a frame that arranges more than once
        // still passes.
        EXPECT_EQ(presenter->layout().arrangeCount() > arranged, change.layout);
        // After the change is drawn the presenter must come to rest again, also when the change
        // leads to follow-ups in later frames.
        Settle();
        EXPECT_FALSE(presenter->ChangedSinceDrawn());
    }
}

// Guards the other side of the table: code that writes the same value in every frame must not
// cause a redraw each time.
TEST_F(PresenterChanges, AssigningTheValueAControlHoldsChangesNothing) {
    Settle();
    // Read after Settle, because frames can raise the count themselves. It is compared with a
    // later reading, as its absolute value depends on what ran before.
    const std::uint64_t before = Revision::paint();
    // Copies the text out and assigns it back, so the assignment is a real one with an equal
    // value. The get() calls below do the same for the other properties.
    c.label->text = std::string(c.label->text);
    c.label->color = c.label->color.get();
    c.box->width = c.box->width.get();
    // Build leaves interactable alone, so this line relies on a new button being interactable. The
    // same holds for SetActive(true) on "caja".
    c.button->interactable = true;
    c.toggle->SetIsOn(c.toggle->isOn());
    c.dropdown->SetValue(c.dropdown->value());
    c.field->SetTextWithoutNotify(c.field->text());
    c.slider->SetValue(c.slider->value());
    c.image->SetFillAmount(c.image->fillAmount());
    c.root->Find("caja")->SetActive(true);
    c.root->Find("caja")->SetName("caja");
    EXPECT_EQ(Revision::paint(), before);
    EXPECT_FALSE(presenter->ChangedSinceDrawn());
}

TEST_F(PresenterChanges, ABarSlidingCountsEveryFrameUntilItStops) {
    Settle();
    // No value was set for this bar before, so the slide runs from its initial value to 40.
    c.bars->SlideValue("Ana", "Altura", 40.0, 0.1f, BarChart::Linear());
    int changedFrames = 0;
    // The limit of 30 frames keeps a slide that never ends from hanging the test; the isSliding
    // check after the loop then fails.
    for (int frame = 0; frame < 30; ++frame) {
        const std::uint64_t before = Revision::paint();
        // A new script runs for each frame, but the slide carries on because the runtime and the
        // presenter last from one Run to the next.
        ASSERT_TRUE(Run("frames 1\n").ok);
        if (Revision::paint() != before) ++changedFrames;
        // Tested after the count, so the frame in which the slide ends is counted too if it
        // changed something.
        if (!c.bars->isSliding()) break;
    }
    EXPECT_FALSE(c.bars->isSliding());
    EXPECT_GE(changedFrames, 3) << "a slide of 0.1 s lasts several frames, each a change";
    Settle();
    // A finished slide must stop raising the count. Three further frames with the same reading
    // show that the chart has come to rest.
    const std::uint64_t settled = Revision::paint();
    ASSERT_TRUE(Run("frames 3\n").ok);
    EXPECT_EQ(Revision::paint(), settled);
}

}  // namespace
}  // namespace Quenda::Platform
