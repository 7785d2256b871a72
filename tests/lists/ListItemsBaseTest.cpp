// SPDX-License-Identifier: GPL-3.0-or-later
#include "lists/LIEntrenamientos.h"
#include "lists/LIEntrenamientosBateria.h"
#include "lists/ListFixture.h"
#include "records/Entrenamiento.h"
#include "records/EntrenamientoItem.h"

using namespace Quenda;
using namespace Quenda::Platform;

namespace {

// A concrete list that counts its selection callbacks.
class CountingList : public ListItemsBase {
public:
    // Keeps the value of every callback in order, so a test can check how many came as well as
    // what they said.
    void SelectionAction(bool b) override { calls.push_back(b); }
    std::vector<bool> calls;
};

using ListItemsBaseTest = Quenda::Testing::ListFixture<CountingList>;

}  // namespace

TEST_F(ListItemsBaseTest, TemplateIsHiddenAndRowsAreNamedByPositionWithAtLeastTwoDigits) {
    Build(0);
    EXPECT_FALSE(list->itemToClone->gameObject().activeSelf());
    // A hundred rows reach all three name widths: 1 is padded to 01, 10 fits as it is and 100
    // grows to three digits. With the template that makes 101 children.
    for (int i = 1; i <= 100; ++i) list->Add(Item(i, "n" + std::to_string(i)), {});
    ASSERT_EQ(content().childCount(), 101);
    EXPECT_EQ(content().GetChild(1).name(), "01");
    EXPECT_EQ(content().GetChild(10).name(), "10");
    EXPECT_EQ(content().GetChild(100).name(), "100");
    EXPECT_EQ(content().GetChild(10).GetComponent<BasicItemToggle>()->basicItem().Name, "n10");
    EXPECT_TRUE(content().GetChild(10).activeSelf());
    EXPECT_EQ(content().GetChild(10).GetComponent<BasicItemToggle>()->label->text, "n10");
}

TEST_F(ListItemsBaseTest, RowsLandBeforeTrailingChildrenNamedByTheirOwnPosition) {
    // With one trailing child, the second row is added while the content already holds three
    // children. Its name must still be 02, from the place it takes and not from the end of the
    // content.
    Build(1);
    list->Add(Item(1, "a"), {});
    list->Add(Item(2, "b"), {});
    EXPECT_EQ(Names(), (std::vector<std::string>{"Item", "01", "02", "Trailing0"}));
}

TEST_F(ListItemsBaseTest, InsertPutsTheRowInPlaceAndNamesEveryRowByItsNumber) {
    Build(1);
    list->Add(Item(1, "a"), {});
    list->Add(Item(2, "b"), {});
    // Insert counts rows from 0, while names, Get and RemoveAt count from 1. Position 0 is
    // therefore child 1, and position 2 further down is child 3.
    list->Insert(Item(3, "c"), 0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Item", "01", "02", "03", "Trailing0"}));
    EXPECT_EQ(content().GetChild(1).GetComponent<BasicItemToggle>()->basicItem().Name, "c");
    list->Insert(Item(4, "d"), 2);
    EXPECT_EQ(content().GetChild(3).GetComponent<BasicItemToggle>()->basicItem().Name, "d");
}

TEST_F(ListItemsBaseTest, RemovalKeepsThePositionUntilTheEndOfTheFrame) {
    Build(1);
    for (int i = 1; i <= 3; ++i) list->Add(Item(i, "r"), {});
    list->RemoveAt(2);
    // Still the template, three rows and one trailing child, because the removed row has not left
    // yet.
    EXPECT_EQ(content().childCount(), 5);
    // Child 2 is the removed row, which keeps its old name, so for the rest of this frame two
    // children are called 02.
    EXPECT_EQ(list->Get(2).name(), "02");
    // The rows after it carry their new numbers at once.
    EXPECT_EQ(list->Get(3).name(), "02");
    // The count drops at once, unlike childCount, which drops only after the frame.
    EXPECT_EQ(list->rowCount(), 2);
    Frame();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Item", "01", "02", "Trailing0"}));
}

TEST_F(ListItemsBaseTest, ClearKeepsTemplateAndTrailingChildren) {
    struct Case {
        std::uint32_t trailing;
        int rows;
        std::uint32_t offset;  // the configured addOffset, may exceed the children
        std::vector<std::string> after;
    };
    // In the first case six children less an offset of 2 leave indexes 1 to 3 to clear. In the
    // last, an offset of 9 exceeds the four children, so there is no range to clear and the rows
    // stay.
    const std::vector<Case> cases = {
        {2, 3, 2, {"Item", "Trailing0", "Trailing1"}},
        {2, 0, 2, {"Item", "Trailing0", "Trailing1"}},
        {0, 2, 0, {"Item"}},
        {1, 2, 9, {"Item", "01", "02", "Trailing0"}},
    };
    for (const Case& c : cases) {
        SetUp();
        Build(c.trailing);
        for (int i = 0; i < c.rows; ++i) list->Add(Item(i, "r"), {});
        // Changed only after the rows are added, so they land before the trailing children and
        // just Clear sees the odd offset.
        list->addOffset = c.offset;
        list->Clear();
        Frame();
        EXPECT_EQ(Names(), c.after) << "trailing " << c.trailing << " rows " << c.rows << " offset " << c.offset;
    }
}

TEST_F(ListItemsBaseTest, DeleteButtonReportsTheNumberReadFromTheRowName) {
    Build(0);
    std::vector<int> deleted;
    list->Add(Item(1, "a"), [&](int i) { deleted.push_back(i); });
    list->Add(Item(2, "b"), [&](int i) { deleted.push_back(i); });
    list->Add(Item(3, "c"), {});
    content().GetChild(2).GetComponent<BasicItemToggle>()->btnDelete->Click();
    // The row is still child 2, but the click must report 7, which shows that the number is read
    // from the name at the moment of the click.
    content().GetChild(2).SetName("07");
    content().GetChild(2).GetComponent<BasicItemToggle>()->btnDelete->Click();
    // A name without a number reports nothing, so three clicks leave only two entries.
    content().GetChild(2).SetName("fila");
    content().GetChild(2).GetComponent<BasicItemToggle>()->btnDelete->Click();
    EXPECT_EQ(deleted, (std::vector<int>{2, 7}));
    // A row added without a delete action gets no handler at all.
    EXPECT_EQ(content().GetChild(3).GetComponent<BasicItemToggle>()->btnDelete->onClick.listenerCount(), 0);
}

TEST_F(ListItemsBaseTest, InsertedRowDeletesItselfByItsNumber) {
    Build(0);
    list->Add(Item(1, "a"), {});
    // Insert is given no delete action; the row's button removes it from the list directly. Here
    // "b" becomes 01 and "a" 02, and after the click and a frame "a" is 01 again.
    list->Insert(Item(2, "b"), 0);
    auto& inserted = *content().GetChild(1).GetComponent<BasicItemToggle>();
    inserted.btnDelete->Click();
    Frame();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Item", "01"}));
    EXPECT_EQ(content().GetChild(1).GetComponent<BasicItemToggle>()->basicItem().Name, "a");
}

TEST_F(ListItemsBaseTest, ListarAddsEveryItemEachTimeAndNeedsItsConfiguration) {
    Build(0);
    const std::vector<BasicItem> items = {{1, "a"}, {2, "b"}};
    list->Listar(items);
    // Listar appends and doesn't replace, so two calls with two items give four rows, and child 4
    // is "b" once more.
    list->Listar(items);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Item", "01", "02", "03", "04"}));
    EXPECT_EQ(content().GetChild(4).GetComponent<BasicItemToggle>()->basicItem().Name, "b");
    // Without a toggle group Listar adds nothing, and the content keeps its five children.
    list->toggleGroup.reset();
    list->Listar(items);
    EXPECT_EQ(content().childCount(), 5);
}

TEST_F(ListItemsBaseTest, SelectionReportsToTheListAndNamesTheCurrentItem) {
    Build(0);
    // Lets both rows stay on together, which the choice of the current item below depends on.
    group->allowMultipleSelection = true;
    for (int i = 1; i <= 3; ++i) list->Add(Item(i * 10, "r" + std::to_string(i)), {});
    // Row 3 (ID 30) is switched on before row 2 (ID 20), yet 20 is the current item because row 2
    // joined the group first.
    content().GetChild(3).GetComponent<BasicItemToggle>()->toggle->SetIsOn(true);
    content().GetChild(2).GetComponent<BasicItemToggle>()->toggle->SetIsOn(true);
    EXPECT_EQ(list->calls, (std::vector<bool>{true, true}));
    // Joining order, not selection order, picks the current item.
    EXPECT_EQ(list->currentBasicItem().ID, 20);
}

TEST_F(ListItemsBaseTest, DisplayOnlyRowIsNeverSelected) {
    Build(0);
    list->Add(Item(1, "a"), {});
    // Clones the template by hand instead of calling Add, so the row gets only its item. Init
    // shows it and fills the label but doesn't put it in the group: switching it on leaves the
    // group's active toggles empty, and Press is refused.
    ScreenObject& extra = runtime().Instantiate(list->itemToClone->gameObject(), content());
    auto& row = *extra.GetComponent<BasicItemToggle>();
    row.Init(Item(2, "solo"));
    EXPECT_TRUE(extra.activeSelf());
    EXPECT_EQ(row.label->text, "solo");
    row.toggle->SetIsOn(true);
    EXPECT_TRUE(group->ActiveToggles().empty());
    EXPECT_FALSE(row.toggle->Press());
}

namespace {

class FooterActionsTest : public Quenda::Testing::ListFixture<LIEntrenamientosBateria> {
protected:
    // The button and the action sit on one object, since the action is given no other reference to
    // the button it enables. Each call makes a new pair and points button at the latest.
    FooterActions& MakeAction(int min, int max) {
        Runtime::BuildScope scope(runtime());
        ScreenObject& object = runtime().CreateObject("btnRepetir");
        button = &object.AddComponent<Button>();
        auto& action = object.AddComponent<FooterActions>();
        action.numberMinToBeAvailable = min;
        action.numberMaxToBeAvailable = max;
        return action;
    }
    Button* button = nullptr;
};

}  // namespace

TEST_F(FooterActionsTest, EnabledOnlyWithinItsLimits) {
    struct Case {
        int min, max, count;
        bool enabled;
    };
    // Both limits are inclusive: with 1 to 10, counts 1 and 10 enable the button while 0 and 11
    // disable it.
    const std::vector<Case> cases = {{1, 1, 0, false}, {1, 1, 1, true},  {1, 1, 2, false}, {1, 10, 0, false},
                                     {1, 10, 1, true}, {1, 10, 10, true}, {1, 10, 11, false}};
    for (const Case& c : cases) {
        FooterActions& action = MakeAction(c.min, c.max);
        action.Check(c.count);
        EXPECT_EQ(button->interactable, c.enabled) << c.min << ".." << c.max << " count " << c.count;
    }
}

TEST_F(FooterActionsTest, ArrayCheckCountsTogglesAndKeepsThemUntilTheNextArrayCheck) {
    FooterActions& action = MakeAction(1, 1);
    ScreenObject& holder = runtime().CreateObject("toggles");
    auto& a = holder.AddChild("a").AddComponent<ToggleCustom>();
    auto& b = holder.AddChild("b").AddComponent<ToggleCustom>();
    // What counts is the number of toggles passed, here 2 against a maximum of 1; the test
    // switches neither of them on.
    action.Check({&a, &b});
    EXPECT_FALSE(button->interactable);
    // A check by number leaves the stored toggles alone, so a and b are still there. The next
    // array check replaces them with a alone.
    action.Check(3);
    ASSERT_EQ(action.selectToggles.size(), 2u);
    EXPECT_EQ(action.selectToggles[0].get(), &a);
    action.Check({&a});
    EXPECT_TRUE(button->interactable);
    EXPECT_EQ(action.selectToggles.size(), 1u);
}

TEST_F(FooterActionsTest, BatteryListSelectionEnablesItsActionAndPlainListChangesNothing) {
    Build(0, true);
    FooterActions& action = MakeAction(1, 9);
    list->footerActions = action;
    group->allowMultipleSelection = true;
    // Starts disabled, so that only the selection below can have enabled it. One selected row is
    // within 1 to 9, and none is below the minimum.
    button->interactable = false;
    Models::Entrenamiento e;
    e.TipoSalto = "SQUAT JUMP";
    e.SetMedicion(1, 0.0f, 0.5f);
    for (int i = 0; i < 3; ++i) list->Add(std::make_shared<EntrenamientoItem>(e), {});
    auto toggleOf = [&](int row) { return content().GetChild(row).GetComponent<BasicItemToggle>()->toggle.get(); };
    toggleOf(1)->SetIsOn(true);
    EXPECT_TRUE(button->interactable);
    toggleOf(1)->SetIsOn(false);
    EXPECT_FALSE(button->interactable);

    // The same rows under a plain jump list: selecting them leaves the action as it was.
    ScreenObject& other = runtime().CreateObject("Otra");
    auto& plain = other.AddComponent<LIEntrenamientos>();
    // Shares content, group and template with the battery list but is given no footer action. Its
    // row follows the three already there and so is child 4.
    plain.scrollContent = list->scrollContent;
    plain.toggleGroup = list->toggleGroup;
    plain.itemToClone = list->itemToClone;
    plain.Add(std::make_shared<EntrenamientoItem>(e), {});
    content().GetChild(4).GetComponent<BasicItemToggle>()->toggle->SetIsOn(true);
    EXPECT_FALSE(button->interactable);
}

TEST_F(ListItemsBaseTest, RowsThatLeaveKeepTheGroupInJoiningOrder) {
    Build(0);
    group->allowMultipleSelection = true;
    constexpr int Rows = 300;
    for (int i = 1; i <= Rows; ++i) list->Add(Item(i, "r"), {});
    // Every third row on; then two of every three rows go, which empties most of the group's
    // slots and has it compact its list on the way.
    for (int i = 1; i <= Rows; i += 3) content().GetChild(i).GetComponent<BasicItemToggle>()->toggle->SetIsOn(true);
    // Works from the last row back, because a removal renumbers the rows after it and so never the
    // ones still to be visited. What stays are rows 1, 7, 13 and so on up to 295: 50 of the 300,
    // all of them switched on earlier.
    for (int i = Rows; i >= 1; --i)
        if (i % 3 != 1 || i % 2 == 0) list->RemoveAt(i);
    // The removed rows must have left the content before it is searched below.
    Frame();
    std::vector<int> members;
    // Walks the group in its own order and looks up the row that owns each toggle, so members
    // holds item IDs in the order the group keeps them.
    for (ToggleCustom* toggle : group->members()) {
        for (int i = 1; i < content().childCount(); ++i) {
            const auto* row = content().GetChild(i).GetComponent<BasicItemToggle>();
            if (row->toggle.get() == toggle) members.push_back(row->basicItem().ID);
        }
    }
    // Rows joined in rising ID order, so the survivors must come out as 1, 7, 13 and so on, with
    // no gap left by the others.
    std::vector<int> expected;
    for (int i = 1; i <= Rows; ++i)
        if (i % 3 == 1 && i % 2 == 1) expected.push_back(i);
    EXPECT_EQ(members, expected);
    EXPECT_EQ(static_cast<int>(group->ActiveToggles().size()), static_cast<int>(expected.size()));
    EXPECT_EQ(list->rowCount(), static_cast<int>(expected.size()));
    // The second survivor was number 7 and now carries the name of its new place.
    EXPECT_EQ(content().GetChild(2).name(), "02");
}
