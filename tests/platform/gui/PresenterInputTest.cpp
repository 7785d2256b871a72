// SPDX-License-Identifier: GPL-3.0-or-later
// Keys, focus, double clicks, press kinds, shortcuts, panels and lists kept in view, through
// the headless presenter and the script language.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/controls/Button.h"
#include "platform/controls/InputField.h"
#include "platform/controls/KeyShortcut.h"
#include "platform/controls/Label.h"
#include "platform/controls/RectBox.h"
#include "platform/controls/ScrollView.h"
#include "platform/controls/ToggleCustom.h"
#include "platform/gui/BackCounter.h"
#include "platform/gui/HeadlessScreenTest.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Runtime.h"

namespace Quenda::Platform {
namespace {

// Drives one screen through the headless presenter, mostly with short key and click scripts, and
// checks what its controls report. Build makes the same screen for each test: plain buttons, a
// toggle row, a Space shortcut, a scrolling list and a modal form with a confirmation nested in
// it. The listeners added there write into this struct, which also keeps pointers to the controls.
// A test calls Run, then compares these records or asks the presenter what was drawn. The pointers
// are null until Build has run and point into the screen tree.
struct Seen {
    std::vector<std::string> clicks;
    Button* guardar = nullptr;
    std::vector<ToggleCustom::PressKind> kinds;
    int doubleClicks = 0;
    int shortcuts = 0;
    int dismissals = 0;
    BackCounter* back = nullptr;
    ToggleCustom* row = nullptr;
    InputField* name = nullptr;
    ScrollView* view = nullptr;
    ScreenObject* panel = nullptr;
    ScreenObject* confirm = nullptr;
};

class PresenterInput : public HeadlessScreenTest {
protected:
    PresenterInput() : HeadlessScreenTest(1024, 720) {}

    // One string serves as object name, label and click record, so a script's "click btnUno" shows
    // up as "btnUno" in seen.clicks. The listener copies the name because it runs long after the
    // argument is gone.
    Button& AddButton(ScreenObject& parent, const std::string& name) {
        ScreenObject& object = parent.AddChild(name);
        object.AddComponent<Label>().text = name;
        auto& button = object.AddComponent<Button>();
        button.onClick.Add([this, name] { seen.clicks.push_back(name); });
        return button;
    }

    // The order of the children matters: the Tab test counts on btnUno, btnDos and fila following
    // each other.
    void Build(ScreenObject& root) override {
        root.AddComponent<RectBox>().padding = 8.0f;
        seen.back = &root.AddComponent<BackCounter>();
        AddButton(root, "btnUno");
        AddButton(root, "btnDos");
        ScreenObject& row = root.AddChild("fila");
        row.AddComponent<RectBox>().height = 40.0f;
        seen.row = &row.AddComponent<ToggleCustom>();
        // The new value is ignored; the kind is read from the toggle inside the event, so it must
        // be set before onValueChanged is raised.
        seen.row->onValueChanged.Add([this](bool) { seen.kinds.push_back(seen.row->lastPressKind); });
        seen.row->onDoubleClick.Add([this] { ++seen.doubleClicks; });
        auto& shortcut = root.AddChild("atajo").AddComponent<KeyShortcut>();
        shortcut.key = Key::Space;
        shortcut.onPressed.Add([this] { ++seen.shortcuts; });

        ScreenObject& list = root.AddChild("lista");
        // Fifty rows of 40 px with 49 gaps of 4 px make 2196 px, so a 200 px list shows only a few
        // of them at a time.
        list.AddComponent<RectBox>().height = 200.0f;
        ScreenObject& content = list.AddChild("scrollContent");
        seen.view = &list.AddComponent<ScrollView>();
        seen.view->content = &content;
        for (int i = 0; i < 50; ++i) {
            // Row i is child i of the content, which lets a test pass the same number to GetChild
            // and scrollToRow.
            ScreenObject& item = content.AddChild("fila" + std::to_string(i));
            item.AddComponent<RectBox>().height = 40.0f;
            item.AddComponent<Label>().text = "Fila " + std::to_string(i);
        }

        ScreenObject& panel = root.AddChild("panelForm");
        auto& box = panel.AddComponent<RectBox>();
        box.modal = true;
        box.padding = 16.0f;
        seen.name = &panel.AddChild("inputNombre").AddComponent<InputField>();
        seen.name->characterLimit = 140;
        ScreenObject& buttons = panel.AddChild("Botones");
        buttons.AddComponent<RectBox>().direction = RectBox::Direction::Horizontal;
        AddButton(buttons, "btnSaveNew");
        AddButton(buttons, "btnCancelar");
        // The form starts hidden; btnAbrir or a test shows it.
        panel.SetActive(false);
        seen.panel = &panel;

        // A confirmation above the form that decides itself what the back key does.
        ScreenObject& confirm = panel.AddChild("panelConfirmar");
        auto& confirmBox = confirm.AddComponent<RectBox>();
        confirmBox.modal = true;
        // This listener is what keeps the confirmation open on the back key: the press is counted
        // here and nothing is hidden. The form has no such listener, so the same key closes it.
        confirmBox.onDismiss.Add([this] { ++seen.dismissals; });
        AddButton(confirm, "btnSeguir");
        confirm.SetActive(false);
        seen.confirm = &confirm;
        // The capture refers to the object in the screen tree, not to a local copy, so it outlives
        // Build. AddButton has already added its own listener, so opening the form also records
        // "btnAbrir".
        AddButton(root, "btnAbrir").onClick.Add([&panel] { panel.SetActive(true); });
        seen.guardar = &AddButton(root, "btnGuardar");
        seen.guardar->interactable = false;
        seen.guardar->disabledReason = "La serie aún no está completa";
    }

    Seen seen;
};

TEST_F(PresenterInput, TabMovesAcrossEveryControlAndReturnActivatesTheFocusedOne) {
    // The two tabs reach btnUno, then btnDos, which return presses; shift+tab goes back to btnUno,
    // which space presses.
    auto result = Run("key tab\nkey tab\nkey return\nkey shift+tab\nkey space\n");
    ASSERT_TRUE(result.ok) << result.Describe();
    EXPECT_EQ(seen.clicks, (std::vector<std::string>{"btnDos", "btnUno"}));
    // The focused button took the space, not the shortcut.
    EXPECT_EQ(seen.shortcuts, 0);
    // From the focused "btnUno" on.
    result = Run("key tab\nkey tab\nkey return\n");
    ASSERT_TRUE(result.ok) << result.Describe();
    EXPECT_TRUE(seen.row->isOn());
}

TEST_F(PresenterInput, SpaceRaisesTheShortcutWhenNothingHasTheKeys) {
    ASSERT_TRUE(Run("key space\nkey space\n").ok);
    EXPECT_EQ(seen.shortcuts, 2);
    // Under an open panel the screen's shortcuts do not act.
    ASSERT_TRUE(Run("click btnAbrir\nkey space\n").ok);
    EXPECT_EQ(seen.shortcuts, 2);
}

TEST_F(PresenterInput, ClicksCarryTheirKindAndADoubleClickFollowsItsPress) {
    // Each press flips the toggle and so records one kind. The three clicks give Control, Shift
    // and Plain; the double click adds two Plain presses and then a single onDoubleClick, five
    // kinds in all.
    const auto result = Run("click fila ctrl\nclick fila shift\nclick fila\ndouble-click fila\n");
    ASSERT_TRUE(result.ok) << result.Describe();
    using Kind = ToggleCustom::PressKind;
    EXPECT_EQ(seen.kinds, (std::vector<Kind>{Kind::Control, Kind::Shift, Kind::Plain, Kind::Plain, Kind::Plain}));
    EXPECT_EQ(seen.doubleClicks, 1);
}

TEST_F(PresenterInput, TheBackKeyClosesTheTopmostPanelFirstAndOnlyThenLeaves) {
    auto result = Run("click btnAbrir\nkey escape\nexpect-active panelForm no\n");
    ASSERT_TRUE(result.ok) << result.Describe();
    // The key was used up by closing the form, so the root's counter has not moved.
    EXPECT_EQ(seen.back->backs, 0);
    seen.panel->SetActive(true);
    // The confirmation is a child of the form, so it can only show while the form is active too.
    seen.confirm->SetActive(true);
    // The confirmation has a listener: it decides, and the form stays.
    result = Run("key escape\nexpect-active panelConfirmar yes\nexpect-active panelForm yes\n");
    ASSERT_TRUE(result.ok) << result.Describe();
    EXPECT_EQ(seen.dismissals, 1);
    seen.confirm->SetActive(false);
    // With the confirmation hidden, the first escape closes the form and the second, finding no
    // panel, reaches the back counter.
    result = Run("key escape\nkey escape\n");
    ASSERT_TRUE(result.ok) << result.Describe();
    EXPECT_FALSE(seen.panel->activeSelf());
    EXPECT_EQ(seen.back->backs, 1);
}

TEST_F(PresenterInput, ReturnSubmitsTheOpenFormAndFieldsKeepToTheirLimit) {
    const std::string longName(17000, 'a');
    // Return is pressed with no button clicked first; the form answers with btnSaveNew, the first
    // button in it, and the field's text gains no line break.
    const auto result = Run("click btnAbrir\ntype inputNombre " + longName + "\nkey return\n");
    ASSERT_TRUE(result.ok) << result.Describe();
    EXPECT_EQ(seen.name->text(), std::string(140, 'a'));
    EXPECT_EQ(seen.clicks, (std::vector<std::string>{"btnAbrir", "btnSaveNew"}));
}

TEST_F(PresenterInput, AListScrollsToTheAskedRowAndReportsItsViewport) {
    ASSERT_TRUE(Run("frames 2\n").ok);
    const ScreenObject& content = *Runtime::Instance().root().Find("lista/scrollContent");
    // Row 45 starts 45 * 44 = 1980 px down, far below the viewport, so nothing was drawn for it.
    EXPECT_FALSE(presenter->Drawn(content.GetChild(45)).has_value());
    seen.view->scrollToRow = 45;
    ASSERT_TRUE(Run("frames 3\n").ok);
    // The request is used once and goes back to -1, so later frames do not pull the list to that
    // row again.
    EXPECT_EQ(seen.view->scrollToRow, -1);
    EXPECT_FLOAT_EQ(seen.view->viewportHeight, 200.0f);
    // Row 45 ends at 46 rows of 40 px and 45 gaps of 4 px: its bottom is at the viewport's.
    EXPECT_FLOAT_EQ(seen.view->scrollOffset, 46 * 40.0f + 45 * 4.0f - 200.0f);
    const auto drawn = presenter->Drawn(content.GetChild(45));
    ASSERT_TRUE(drawn.has_value());
    EXPECT_TRUE(drawn->reachable());
}

TEST_F(PresenterInput, NoTextHoweverLongStopsAFrame) {
    std::string words;
    for (int i = 0; i < 3000; ++i) words += "Pérez ";
    // Two shapes of long text: one unbroken run of 17000 characters, and 18000 characters with a
    // space after each word where a line may break.
    for (const std::string& text : {std::string(17000, 'x'), words}) {
        Runtime::Instance().root().Find("btnUno")->GetComponent<Label>()->text = text;
        Runtime::Instance().root().Find("lista/scrollContent/fila0")->GetComponent<Label>()->text = text;
        // The click must still find the button although its own label is the long text.
        ASSERT_TRUE(Run("frames 2\nclick btnUno\n").ok);
    }
}

TEST_F(PresenterInput, APressOnADisabledButtonShowsWhyForAMoment) {
    ASSERT_TRUE(Run("frames 2\n").ok);
    const ScreenObject& object = seen.guardar->gameObject();
    const std::optional<DrawnRect> button = presenter->Drawn(object);
    ASSERT_TRUE(button.has_value());
    EXPECT_FALSE(presenter->DrawnReason(object).has_value());

    // The press goes to the point where the button was drawn, so it takes the pointer's path to a
    // control that is not interactable.
    presenter->QueueClick(button->target());
    ASSERT_TRUE(Run("frames 4\n").ok);
    EXPECT_TRUE(seen.clicks.empty());
    EXPECT_TRUE(seen.guardar->reasonShown);
    const std::optional<DrawnRect> reason = presenter->DrawnReason(object);
    ASSERT_TRUE(reason.has_value());
    // Under the button, inside the window.
    EXPECT_GE(reason->min.y, button->max.y);
    EXPECT_GE(reason->min.x, 0.0f);
    EXPECT_LE(reason->max.x, 1024.0f);
    EXPECT_LE(reason->max.y, 720.0f);

    // The two seconds outlast the reason, and the extra frames let the presenter draw without it.
    ASSERT_TRUE(Run("seconds 2\nframes 2\n").ok);
    EXPECT_FALSE(seen.guardar->reasonShown);
    EXPECT_FALSE(presenter->DrawnReason(object).has_value());

    // Without a reason a press shows nothing; once enabled the press acts.
    seen.guardar->disabledReason = "";
    // The rectangle measured at the start is used again, which holds as long as the button has not
    // moved.
    presenter->QueueClick(button->target());
    ASSERT_TRUE(Run("frames 4\n").ok);
    EXPECT_FALSE(seen.guardar->reasonShown);
    seen.guardar->interactable = true;
    ASSERT_TRUE(Run("click btnGuardar\n").ok);
    EXPECT_EQ(seen.clicks, (std::vector<std::string>{"btnGuardar"}));
}

}  // namespace
}  // namespace Quenda::Platform
