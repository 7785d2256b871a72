// SPDX-License-Identifier: GPL-3.0-or-later
// Every control by keys alone: drop-downs opened, walked and chosen from the keyboard without
// their keys reaching the screen's shortcuts, focus kept on the topmost panel, forms that focus
// their first field, and the F1 panel of keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/controls/Button.h"
#include "platform/controls/Dropdown.h"
#include "platform/controls/InputField.h"
#include "platform/controls/KeyHints.h"
#include "platform/controls/KeyShortcut.h"
#include "platform/controls/Label.h"
#include "platform/controls/RectBox.h"
#include "platform/gui/HeadlessScreenTest.h"
#include "platform/gui/KeyHelpPanel.h"
#include "platform/runtime/Runtime.h"

namespace Quenda::Platform {
namespace {

// Checks that a screen can be worked by keys alone, and that a key goes either to the focused
// control, the topmost panel or the screen's shortcuts. Build puts a drop-down, a button and
// shortcuts for Space, the page keys and F2 on the root, with two hidden modal panels beside them.
// Tests press keys straight on the presenter and then run frames so that they take effect. The
// listeners' records below show where each key ended up: a shortcut counter that moves means the
// screen heard it.
class PresenterKeys : public HeadlessScreenTest {
protected:
    PresenterKeys() : HeadlessScreenTest(1024, 720) {}

    Button& AddButton(ScreenObject& parent, const std::string& name) {
        ScreenObject& object = parent.AddChild(name);
        object.AddComponent<Label>().text = name;
        auto& button = object.AddComponent<Button>();
        button.onClick.Add([this, name] { clicks.push_back(name); });
        return button;
    }

    void Build(ScreenObject& root) override {
        root.AddComponent<RectBox>().padding = 8.0f;
        root.AddComponent<KeyHints>().Add("Espacio", "Iniciar una serie");
        ScreenObject& athletes = root.AddChild("atletas");
        dropdown = &athletes.AddComponent<Dropdown>();
        // Bruno (1) and Beto (3) share their first letter and are not neighbours, which the
        // typed-letter cases need.
        dropdown->AddOptions(std::vector<std::string>{"Ana", "Bruno", "Carla", "Beto"});
        // Holds notifications only: a value set with SetValueWithoutNotify leaves no entry here.
        dropdown->onValueChanged.Add([this](int value) { chosen.push_back(value); });
        AddButton(root, "btnIniciar");
        auto& space = root.AddChild("atajo").AddComponent<KeyShortcut>();
        space.key = Key::Space;
        // Space also opens a drop-down and presses buttons, so this counter shows when a Space
        // went past the focused control.
        space.onPressed.Add([this] { ++runsStarted; });
        auto& next = root.AddChild("atajoSiguiente").AddComponent<KeyShortcut>();
        next.key = Key::PageDown;
        next.onPressed.Add([this] { pages.push_back(1); });
        auto& previous = root.AddChild("atajoAnterior").AddComponent<KeyShortcut>();
        previous.key = Key::PageUp;
        previous.onPressed.Add([this] { pages.push_back(-1); });
        auto& f2 = root.AddChild("atajoF2").AddComponent<KeyShortcut>();
        f2.key = Key::F2;
        f2.onPressed.Add([this] { ++f2Presses; });

        // A panel of buttons only, as a confirmation would be.
        discard = &root.AddChild("panelDescartar");
        // Without an input field in it, this panel leaves nothing focused when it shows, unlike
        // the form below.
        discard->AddComponent<RectBox>().modal = true;
        AddButton(*discard, "btnDescartar");
        AddButton(*discard, "btnSeguir");
        discard->SetActive(false);

        // A form: its field comes after a title.
        form = &root.AddChild("formGrupo");
        form->AddComponent<RectBox>().modal = true;
        form->AddChild("Titulo").AddComponent<Label>().text = "Nuevo grupo";
        field = &form->AddChild("inputNombre").AddComponent<InputField>();
        AddButton(*form, "btnGuardar");
        form->SetActive(false);
    }

    // ASSERT_TRUE needs a function that returns void, and its failure leaves only this helper; the
    // calling test is marked failed but goes on.
    void Frames(int count) { ASSERT_TRUE(Run("frames " + std::to_string(count) + "\n").ok); }

    // Tabs until the drop-down has the focus and does nothing if it has it already, so it can be
    // called before every case. The limit of eight ends the loop when the drop-down cannot be
    // reached, and the assertion then reports it. Focus is read right after each press, without a
    // frame in between.
    void FocusDropdown() {
        Frames(1);
        for (int i = 0; i < 8 && presenter->focused() != &dropdown->gameObject(); ++i) presenter->PressKey(Key::Tab);
        ASSERT_EQ(presenter->focused(), &dropdown->gameObject());
        Frames(2);
    }

    std::vector<std::string> clicks;
    std::vector<int> chosen;
    int runsStarted = 0;
    std::vector<int> pages;  // the page keys the screen heard: 1 PageDown, -1 PageUp
    int f2Presses = 0;
    Dropdown* dropdown = nullptr;
    ScreenObject* discard = nullptr;
    ScreenObject* form = nullptr;
    InputField* field = nullptr;
};

TEST_F(PresenterKeys, AFocusedDropdownTakesItsKeysAndNoneReachesTheScreen) {
    // One step of a case: a key with or without Alt, or typed text, which wins when it is not
    // empty.
    struct Press {
        Key key;
        bool alt;
        std::string text;  // typed instead of a key when not empty
    };
    const auto K = [](Key key) { return Press{key, false, {}}; };
    const auto Alt = [](Key key) { return Press{key, true, {}}; };
    // The key given here is only a filler, since text that is not empty is sent through TypeText.
    const auto T = [](std::string text) { return Press{Key::Return, false, std::move(text)}; };
    struct Case {
        const char* what;
        std::vector<Press> presses;
        bool open;
        int value;
    };
    // Each case starts closed at value 0 and gives the state after its last press. Walking moves
    // only the highlight, so a list still open keeps value 0 even after a letter. For example,
    // Return opens at Ana, Down goes to Bruno and Return chooses 1. Typing "b" twice goes from
    // Bruno to Beto, hence 3, and four Downs from Ana stop at 3 because the list does not wrap.
    const std::vector<Case> cases = {
        {"Enter opens", {K(Key::Return)}, true, 0},
        {"Space opens", {K(Key::Space)}, true, 0},
        {"Alt+Down opens", {Alt(Key::Down)}, true, 0},
        {"Down opens", {K(Key::Down)}, true, 0},
        {"Down then Enter chooses the next", {K(Key::Return), K(Key::Down), K(Key::Return)}, false, 1},
        {"Space walks and chooses", {K(Key::Space), K(Key::Down), K(Key::Down), K(Key::Space)}, false, 2},
        {"Up stops at the first", {K(Key::Return), K(Key::Up), K(Key::Up), K(Key::Return)}, false, 0},
        {"Down stops at the last", {K(Key::Return), K(Key::Down), K(Key::Down), K(Key::Down), K(Key::Down), K(Key::Return)},
         false, 3},
        {"Escape closes unchanged", {K(Key::Return), K(Key::Down), K(Key::Escape)}, false, 0},
        {"a letter opens at its option", {T("c")}, true, 0},
        {"a letter then Enter chooses", {T("C"), K(Key::Return)}, false, 2},
        {"the same letter goes on to the next", {T("b"), T("b"), K(Key::Return)},
         false, 3},
        {"Left and Delete do nothing", {K(Key::Left), K(Key::Delete), K(Key::Backspace)}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the value back without raising the event, so that chosen holds only what this
        // case's keys cause.
        dropdown->SetValueWithoutNotify(0);
        chosen.clear();
        FocusDropdown();
        for (const Press& press : c.presses) {
            if (press.text.empty()) presenter->PressKey(press.key, false, press.alt);
            else presenter->TypeText(press.text);
            // Frames after every press let the list open or move before the next key arrives.
            Frames(2);
        }
        EXPECT_EQ(presenter->DropdownOpen(dropdown->gameObject()), c.open);
        EXPECT_EQ(dropdown->value(), c.value);
        // A changed value must have been notified exactly once, so walking past other options must
        // not notify. Cases that end at 0 are not checked for notifications.
        if (c.value != 0) {
            EXPECT_EQ(chosen, std::vector<int>{c.value});
        }
        // These two records are not reset between cases, so one leaked key also fails the cases
        // after it.
        EXPECT_EQ(runsStarted, 0);
        EXPECT_TRUE(clicks.empty());
        if (presenter->DropdownOpen(dropdown->gameObject())) {
            // An open list would take the next case's first key as a step in the list, so it is
            // closed here.
            presenter->PressKey(Key::Escape);
            Frames(2);
            ASSERT_FALSE(presenter->DropdownOpen(dropdown->gameObject()));
        }
    }
}

// The page keys are the screen's (the athlete queue's) even on a focused drop-down, say right
// after a group was chosen in it by keys; on its open list they do nothing.
TEST_F(PresenterKeys, ThePageKeysReachTheScreenFromAFocusedDropdownButNotFromItsOpenList) {
    FocusDropdown();
    presenter->PressKey(Key::PageDown);
    Frames(2);
    presenter->PressKey(Key::PageUp);
    Frames(2);
    EXPECT_EQ(pages, (std::vector<int>{1, -1}));
    // The page keys went to the screen without moving the focus off the drop-down.
    EXPECT_EQ(presenter->focused(), &dropdown->gameObject());

    presenter->PressKey(Key::Return);
    Frames(2);
    ASSERT_TRUE(presenter->DropdownOpen(dropdown->gameObject()));
    presenter->PressKey(Key::PageDown);
    Frames(2);
    EXPECT_TRUE(presenter->DropdownOpen(dropdown->gameObject()));
    // Still the two entries from before the list was opened.
    EXPECT_EQ(pages.size(), 2u);
}

TEST_F(PresenterKeys, F2ReachesTheScreenPastAFocusedDropdownOpenOrClosed) {
    FocusDropdown();
    presenter->PressKey(Key::F2);
    Frames(2);
    EXPECT_EQ(f2Presses, 1);
    presenter->PressKey(Key::Return);
    Frames(2);
    ASSERT_TRUE(presenter->DropdownOpen(dropdown->gameObject()));
    presenter->PressKey(Key::F2);
    Frames(2);
    // On an open list F2 does two things: it closes the list without choosing and still reaches
    // the screen.
    EXPECT_EQ(f2Presses, 2);
    EXPECT_FALSE(presenter->DropdownOpen(dropdown->gameObject()));
    EXPECT_EQ(dropdown->value(), 0);
}

TEST_F(PresenterKeys, TheArrowsWorkOnAListThePointerOpened) {
    Frames(2);
    ASSERT_TRUE(Run("click atletas\nframes 2\n").ok);
    ASSERT_TRUE(presenter->DropdownOpen(dropdown->gameObject()));
    // Both keys are sent before a frame runs, so they must be handled in order: Down moves from 0
    // to 1, then Return chooses 1.
    presenter->PressKey(Key::Down);
    presenter->PressKey(Key::Return);
    Frames(3);
    EXPECT_FALSE(presenter->DropdownOpen(dropdown->gameObject()));
    EXPECT_EQ(dropdown->value(), 1);
    EXPECT_EQ(runsStarted, 0);
    // Chosen with the pointer again and again: each click opens the list anew.
    ASSERT_TRUE(Run("select atletas 2\nselect atletas 0\nselect atletas 3\n").ok);
    EXPECT_EQ(dropdown->value(), 3);
}

// A click where there is no control gives Space back to the screen, as a click on a button does;
// the click itself presses nothing.
TEST_F(PresenterKeys, AClickOnEmptySpaceTakesTheFocusAway) {
    FocusDropdown();
    // The point lies inside the 1024 by 720 window, to the right of and below the controls.
    presenter->QueueClick(ImVec2(900.0f, 600.0f));
    Frames(3);
    EXPECT_EQ(presenter->focused(), nullptr);
    EXPECT_TRUE(clicks.empty());
    presenter->PressKey(Key::Space);
    Frames(2);
    EXPECT_EQ(runsStarted, 1) << "Space is the screen's shortcut again";
    EXPECT_TRUE(chosen.empty());
}

TEST_F(PresenterKeys, APanelTakesTheFocusFromWhatItCoversAndKeepsTabInside) {
    Frames(2);
    presenter->PressKey(Key::Tab);
    // The first Tab lands on the drop-down and the second on btnIniciar, the button the panel is
    // about to cover.
    presenter->PressKey(Key::Tab);
    ASSERT_EQ(presenter->focused(), Runtime::Instance().root().Find("btnIniciar"));
    discard->SetActive(true);
    Frames(2);
    // The focus is cleared rather than moved into the panel, so the next Tab starts at its first
    // button.
    EXPECT_EQ(presenter->focused(), nullptr);
    // Enter no longer presses what the panel covers.
    presenter->PressKey(Key::Return);
    Frames(2);
    EXPECT_TRUE(clicks.empty());
    const ScreenObject* descartar = discard->Find("btnDescartar");
    const ScreenObject* seguir = discard->Find("btnSeguir");
    // With two buttons, Tab after btnSeguir wraps to btnDescartar, and Shift+Tab from btnDescartar
    // wraps back to btnSeguir.
    const std::vector<std::pair<bool, const ScreenObject*>> steps = {
        {false, descartar}, {false, seguir}, {false, descartar}, {true, seguir}, {true, descartar}, {true, seguir}};
    for (const auto& [backwards, expected] : steps) {
        presenter->PressKey(Key::Tab, backwards);
        EXPECT_EQ(presenter->focused(), expected);
    }
    // A Tab read before the panel showed, focus behind it, is dropped once it shows.
    discard->SetActive(false);
    Frames(2);
    presenter->PressKey(Key::Tab);
    presenter->PressKey(Key::Tab);
    discard->SetActive(true);
    Frames(2);
    // Space could go wrong in two ways here: pressing btnIniciar if it kept the focus, or starting
    // a run through the shortcut. Both records are checked.
    presenter->PressKey(Key::Space);
    Frames(2);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(runsStarted, 0);
}

TEST_F(PresenterKeys, AFormFocusesItsFirstFieldWhenShown) {
    Frames(2);
    form->SetActive(true);
    Frames(2);
    EXPECT_EQ(presenter->focused(), &field->gameObject());
    // More frames with the form open must leave the focus where it is.
    Frames(2);
    EXPECT_EQ(presenter->focused(), &field->gameObject());
}

TEST_F(PresenterKeys, F1ShowsTheKeysOfTheScreenAndHidesThemAgain) {
    Frames(2);
    // Collect reads the hints from the tree itself, so the one added in Build is found before the
    // panel has been shown.
    const auto listed = KeyHelpPanel::Collect(Runtime::Instance().root());
    const auto found = std::find_if(listed.begin(), listed.end(), [](const KeyHints::Hint& hint) {
        return hint.keys == "Espacio" && hint.action == "Iniciar una serie";
    });
    EXPECT_NE(found, listed.end());
    presenter->PressKey(Key::F1);
    Frames(2);
    ScreenObject* panel = Runtime::Instance().root().Find(KeyHelpPanel::ObjectName);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeInHierarchy());
    // The screen counts as one layer and the open panel as the second, so a count of 1 below means
    // the panel is hidden.
    EXPECT_EQ(presenter->layerCount(), 2);
    // The panel is modal: Space does not start a run under it.
    presenter->PressKey(Key::Space);
    Frames(2);
    EXPECT_EQ(runsStarted, 0);
    presenter->PressKey(Key::F1);
    Frames(2);
    EXPECT_EQ(presenter->layerCount(), 1);
    presenter->PressKey(Key::F1);
    Frames(2);
    EXPECT_EQ(presenter->layerCount(), 2);
    // Escape closes the panel just as a second F1 does.
    presenter->PressKey(Key::Escape);
    Frames(2);
    EXPECT_EQ(presenter->layerCount(), 1);
}

}  // namespace
}  // namespace Quenda::Platform
