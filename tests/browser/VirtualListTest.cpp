// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "lists/BasicItemToggle.h"
#include "lists/FooterActions.h"
#include "lists/VirtualRowStore.h"
#include "browser/LIDataBase.h"
#include "platform/controls/Button.h"
#include "platform/controls/Label.h"
#include "platform/controls/RectBox.h"
#include "platform/controls/ScrollView.h"
#include "platform/controls/ToggleCustom.h"
#include "platform/controls/ToggleGroupCustom.h"
#include "platform/runtime/Runtime.h"
#include "support/ProcessStateTest.h"

using namespace Quenda;
using namespace Quenda::Platform;
using PressKind = ToggleCustom::PressKind;

namespace {

// Ten rows fill the viewport exactly. Offsets stay whole numbers that a float holds exactly, such
// as 25000 * 40 = 1,000,000.
constexpr float RowHeight = 40.0f;
constexpr float Viewport = 400.0f;

// A database list with nothing to load: the rows come from the test.
class Lista : public LIDataBase {
public:
    void LoadFromDataBase() override {}
    void Open(const std::string&) override {}
};

// A list of any length as the records browser lays it out: a scroll area carrying the
// ScrollView, the toggle group and the list, its content holding the row template. The test
// stands in for the presenter, reporting the viewport and the scroll offset.
class VirtualListTest : public Quenda::Testing::ProcessStateTest {
protected:
    // Only registers how the screen is built; the code inside runs when Show loads it. That is why
    // multiSelect has to be set before Show, and why view, list and the other pointers are null
    // until then and refer to a new screen after each Show.
    void SetUp() override {
        ProcessStateTest::SetUp();
        runtime().RegisterScreen("Lista", [this](ScreenObject& root) {
            ScreenObject& area = root.AddChild("lista");
            auto& box = area.AddComponent<RectBox>();
            box.scroll = true;
            box.height = Viewport;
            group = &area.AddComponent<ToggleGroupCustom>();
            ScreenObject& content = area.AddChild("scrollContent");
            auto& contentBox = content.AddComponent<RectBox>();
            view = &area.AddComponent<ScrollView>();
            view->content = &content;
            ScreenObject& row = content.AddChild("itemToClone", [](ScreenObject& r) {
                r.AddComponent<RectBox>().height = RowHeight;
                r.AddComponent<ToggleCustom>();
                r.AddComponent<BasicItemToggle>().label = r.AddChild("label").AddComponent<Label>();
            });
            list = &area.AddComponent<Lista>();
            list->scrollContent = contentBox;
            list->toggleGroup = *group;
            list->itemToClone = *row.GetComponent<BasicItemToggle>();
            list->multiSelect = multiSelect;
            ScreenObject& footer = root.AddChild("footer");
            list->footerContent = footer;
            // The two actions differ in their limits: the first needs exactly one selected row,
            // the second takes any number from one up.
            uno = &AddAction(footer, "btnOpen", 1, 1);
            varios = &AddAction(footer, "btnExportar", 1, std::numeric_limits<std::int32_t>::max());
            list->openButton = uno->gameObject().GetComponent<Button>();
            // The list's open button is this same one, so the counter shows whether opening a row
            // went through it.
            uno->gameObject().GetComponent<Button>()->onClick.Add([this] { ++opened; });
        });
    }
    static FooterActions& AddAction(ScreenObject& footer, const std::string& name, int min, int max) {
        ScreenObject& object = footer.AddChild(name);
        // Starts disabled, so a button found enabled later was enabled by the selection.
        object.AddComponent<Button>().interactable = false;
        auto& action = object.AddComponent<FooterActions>();
        action.numberMinToBeAvailable = min;
        action.numberMaxToBeAvailable = max;
        return action;
    }

    static Runtime& runtime() { return Runtime::Instance(); }
    void Frame() {
        runtime().Frame(1.0f / 60.0f);
        // The height is reported after the frame has run, so the list can first use it in the next
        // one.
        view->viewportHeight = Viewport;
    }

    void Show(int rows) {
        runtime().LoadScreen("Lista");
        // This frame comes before Listar so that the viewport height is already known when the
        // rows arrive; the frame after it lets the window of rows settle.
        Frame();
        std::vector<BasicItem> items;
        items.reserve(static_cast<std::size_t>(rows));
        // IDs and texts count from 1 like the row names, so in a fresh list row 03 holds ID 3 and
        // the text "fila 3". Tests rely on this to compare names with IDs.
        for (int i = 1; i <= rows; ++i) items.emplace_back(i, "fila " + std::to_string(i));
        list->Listar(items);
        Frame();
    }

    // The rows that exist as objects: their names.
    std::vector<std::string> ObjectNames() const {
        std::vector<std::string> names;
        const ScreenObject& content = list->scrollContent->gameObject();
        // Child 0 is the template, so the rows start at 1. Inactive children and those waiting to
        // be destroyed are still in the content but stand for no row.
        for (int i = 1; i < content.childCount(); ++i) {
            const ScreenObject& child = content.GetChild(i);
            if (child.activeSelf() && !child.isDestroyQueued()) names.push_back(child.name());
        }
        return names;
    }

    // Gives null for a row that has no object at the moment, which tests use to show that it has
    // left the view.
    ScreenObject* RowObject(const std::string& name) const {
        const ScreenObject& content = list->scrollContent->gameObject();
        for (int i = 1; i < content.childCount(); ++i) {
            ScreenObject& child = content.GetChild(i);
            if (child.name() == name && child.activeSelf() && !child.isDestroyQueued()) return &child;
        }
        return nullptr;
    }

    // What the presenter does with a press: it sets the kind, then presses the toggle.
    void PressRow(const std::string& name, PressKind kind) {
        ScreenObject* row = RowObject(name);
        // A failure here ends this helper only, not the test that called it, so the checks after
        // the call still run.
        ASSERT_NE(row, nullptr) << name;
        auto* toggle = row->GetComponent<ToggleCustom>();
        toggle->lastPressKind = kind;
        toggle->Press();
    }

    std::set<int> SelectedIds() const {
        std::set<int> ids;
        for (const auto& item : list->SelectedItems()) ids.insert(item->ID);
        return ids;
    }

    void ScrollTo(float offset) {
        view->scrollOffset = offset;
        Frame();
    }

    bool multiSelect = true;
    int opened = 0;
    ToggleGroupCustom* group = nullptr;
    ScrollView* view = nullptr;
    Lista* list = nullptr;
    FooterActions* uno = nullptr;
    FooterActions* varios = nullptr;
};

}  // namespace

TEST_F(VirtualListTest, OnlyTheRowsInViewAndAMarginAreObjectsNamedByTheirNumberInTheWholeList) {
    Show(50000);
    // Ten rows in view, one more for a row cut by the edge, and the margin on both sides. The
    // margin is 4, as the name 24997 below implies, so the window is 10 + 1 + 8 = 19 objects for
    // 50,000 rows.
    const int window = static_cast<int>(Viewport / RowHeight) + 1 + 2 * VirtualRowStore::MarginRows;
    EXPECT_EQ(view->virtualRowCount, 50000);
    EXPECT_EQ(view->rowHeight, RowHeight);
    EXPECT_EQ(view->virtualFirstRow, 0);
    std::vector<std::string> names = ObjectNames();
    // At the top there is nothing above the view, yet the number of objects is still the full 19.
    ASSERT_EQ(static_cast<int>(names.size()), window);
    EXPECT_EQ(names.front(), "01");
    EXPECT_EQ(RowObject("03")->GetComponent<BasicItemToggle>()->label->text, "fila 3");

    // Scrolled to row 25,001 at the top of the view: the margin stands above it.
    ScrollTo(25000 * RowHeight);
    EXPECT_EQ(view->virtualFirstRow, 25000 - VirtualRowStore::MarginRows);
    names = ObjectNames();
    EXPECT_EQ(static_cast<int>(names.size()), window);
    // Row indices count from 0 and names from 1: the first index is 25000 - 4 = 24996, so the name
    // is 24997. Names are padded to two digits only, hence 01 at the top.
    EXPECT_EQ(names.front(), "24997");
    ASSERT_NE(RowObject("25001"), nullptr);
    EXPECT_EQ(RowObject("25001")->GetComponent<BasicItemToggle>()->basicItem().ID, 25001);

    // A row asked for by number exists before the presenter has scrolled there.
    view->scrollToRow = 49999;
    Frame();
    ASSERT_NE(RowObject("50000"), nullptr);
    EXPECT_EQ(RowObject("50000")->GetComponent<BasicItemToggle>()->label->text, "fila 50000");
    EXPECT_EQ(static_cast<int>(ObjectNames().size()), window);
    // Get counts from 1 and must also answer for a row far outside the window, here row 12 while
    // the end of the list is in view.
    EXPECT_EQ(list->Get(12).name(), "12");
}

// The selection belongs to the data and not to the toggles. Row 3 stays selected while it has no
// object, the group and the list both still report it, and its toggle is on again when the row
// comes back.
TEST_F(VirtualListTest, SelectionIsKeptForRowsThatLeaveTheView) {
    Show(1000);
    PressRow("03", PressKind::Plain);
    EXPECT_EQ(SelectedIds(), (std::set<int>{3}));
    ScrollTo(500 * RowHeight);
    EXPECT_EQ(RowObject("03"), nullptr);
    EXPECT_EQ(SelectedIds(), (std::set<int>{3}));
    EXPECT_EQ(BasicItemToggle::SelectedItem(*group)->ID, 3);
    EXPECT_EQ(list->currentBasicItem().ID, 3);
    // The objects re-used for other rows show those rows' own state.
    for (const std::string& name : ObjectNames())
        EXPECT_FALSE(RowObject(name)->GetComponent<ToggleCustom>()->isOn()) << name;
    ScrollTo(0.0f);
    EXPECT_TRUE(RowObject("03")->GetComponent<ToggleCustom>()->isOn());
    EXPECT_TRUE(uno->gameObject().GetComponent<Button>()->interactable);
}

TEST_F(VirtualListTest, PlainControlAndShiftPressesSelectOneRowOrSeveral) {
    struct Press {
        std::string row;
        PressKind kind;
    };
    struct Case {
        const char* what;
        bool multiSelect;
        std::vector<Press> presses;
        std::set<int> selected;
    };
    // A range starts at the last pressed row, whatever kind of press that was. In the fifth case
    // Ctrl adds 6 to 8 and moves the start there, so Shift on 4 gives 4 to 6 and drops 8. In the
    // third, 2, 5 and 7 are added one by one and the second press on 2 takes it out again. With a
    // single choice the three presses act as plain ones, leaving 7.
    const std::vector<Case> cases = {
        {"a plain press selects one row", true, {{"02", PressKind::Plain}, {"05", PressKind::Plain}}, {5}},
        {"a plain press on the one selected row clears it", true, {{"02", PressKind::Plain}, {"02", PressKind::Plain}}, {}},
        {"Ctrl adds and removes rows", true,
         {{"02", PressKind::Plain}, {"05", PressKind::Control}, {"07", PressKind::Control}, {"02", PressKind::Control}},
         {5, 7}},
        {"Shift selects the range from the last press", true, {{"03", PressKind::Plain}, {"06", PressKind::Shift}},
         {3, 4, 5, 6}},
        {"Shift upwards, from a Ctrl press", true,
         {{"08", PressKind::Plain}, {"06", PressKind::Control}, {"04", PressKind::Shift}}, {4, 5, 6}},
        {"a plain press among several keeps only that row", true,
         {{"02", PressKind::Plain}, {"04", PressKind::Shift}, {"03", PressKind::Plain}}, {3}},
        {"a list of one choice ignores Ctrl and Shift", false,
         {{"02", PressKind::Plain}, {"05", PressKind::Control}, {"07", PressKind::Shift}}, {7}},
    };
    for (const Case& c : cases) {
        multiSelect = c.multiSelect;
        Show(20);
        for (const Press& press : c.presses) PressRow(press.row, press.kind);
        EXPECT_EQ(SelectedIds(), c.selected) << c.what;
        // Every shown toggle shows the data's state.
        for (const std::string& name : ObjectNames()) {
            const bool on = RowObject(name)->GetComponent<ToggleCustom>()->isOn();
            // The name can be looked up among the IDs because Show numbers both alike; stoi reads
            // 02 as 2.
            EXPECT_EQ(on, c.selected.contains(std::stoi(name))) << c.what << ", row " << name;
        }
        // Actions on one row need exactly one; actions on several take any number.
        EXPECT_EQ(uno->gameObject().GetComponent<Button>()->interactable, c.selected.size() == 1) << c.what;
        EXPECT_EQ(varios->gameObject().GetComponent<Button>()->interactable, !c.selected.empty()) << c.what;
        EXPECT_EQ(varios->selectedItems.size(), c.selected.size()) << c.what;
    }
}

TEST_F(VirtualListTest, ADoubleClickOpensTheRowItLeavesSelected) {
    Show(30);
    PressRow("04", PressKind::Plain);
    PressRow("06", PressKind::Control);
    // The presenter's order: the second press of the double click, then the double click.
    PressRow("09", PressKind::Plain);
    PressRow("09", PressKind::Plain);
    // The first plain press turns rows 4 and 6 into just 9, and the second clears 9. The double
    // click therefore has to select its row again before it opens, or there would be nothing to
    // open.
    EXPECT_TRUE(SelectedIds().empty());
    RowObject("09")->GetComponent<ToggleCustom>()->onDoubleClick.Emit();
    EXPECT_EQ(SelectedIds(), (std::set<int>{9}));
    EXPECT_EQ(opened, 1);
}

TEST_F(VirtualListTest, RemovingAndInsertingRenumbersTheWholeList) {
    Show(100);
    PressRow("05", PressKind::Plain);
    // RemoveAt counts from 1: it takes out ID 2, so ID 3 becomes row 02 and the selected ID 5
    // becomes row 04.
    list->RemoveAt(2);
    Frame();
    EXPECT_EQ(list->rowCount(), 99);
    EXPECT_EQ(view->virtualRowCount, 99);
    EXPECT_EQ(RowObject("02")->GetComponent<BasicItemToggle>()->basicItem().ID, 3);
    // The selected row moved up with the rest.
    EXPECT_EQ(SelectedIds(), (std::set<int>{5}));
    EXPECT_TRUE(RowObject("04")->GetComponent<ToggleCustom>()->isOn());

    // Insert, unlike RemoveAt, counts from 0, so this puts the new item in row 01 and moves the
    // others down.
    list->Insert(std::make_shared<BasicItem>(500, "nueva"), 0);
    Frame();
    EXPECT_EQ(RowObject("01")->GetComponent<BasicItemToggle>()->basicItem().ID, 500);
    EXPECT_EQ(RowObject("02")->GetComponent<BasicItemToggle>()->basicItem().ID, 1);
    // One row removed and one inserted above it cancel out, so ID 100 is back in row 100 of 100.
    // It lies outside the window, so the numbering holds for rows without an object too.
    EXPECT_EQ(list->Get(100).GetComponent<BasicItemToggle>()->basicItem().ID, 100);

    list->Clear();
    Frame();
    EXPECT_EQ(list->rowCount(), 0);
    EXPECT_TRUE(ObjectNames().empty());
    // Clearing the rows must drop the selection as well, since ID 5 was still selected until then.
    EXPECT_TRUE(SelectedIds().empty());
}
