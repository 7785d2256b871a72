// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls/ToggleCustom.h"
#include "platform/controls/ToggleGroupCustom.h"
#include "platform/runtime/Runtime.h"
#include "support/ProcessStateTest.h"

namespace Quenda::Platform {
namespace {

// Tests toggles that share a group: which may be on together, in what order they are listed and
// what they report. SetUp makes one group and three toggles, "a", "b" and "c", that do not belong
// to it yet, so a test can set the group's rules before they join. Listeners append the name with
// "+" or "-" to one shared list, which shows the order of changes across toggles.
class ToggleGroupTest : public Quenda::Testing::ProcessStateTest {
protected:
    void SetUp() override {
        ProcessStateTest::SetUp();
        group = &Runtime::Instance().CreateObject("group").AddComponent<ToggleGroupCustom>();
        for (const char* name : {"a", "b", "c"}) {
            auto& toggle = Runtime::Instance().CreateObject(name).AddComponent<ToggleCustom>();
            toggle.onValueChanged.Add(
                [this, name](bool on) { events.push_back(std::string(name) + (on ? "+" : "-")); });
            toggles.push_back(&toggle);
        }
    }
    void JoinAll() {
        // Joins in the order a, b, c, which is also the order the group lists them in.
        for (auto* toggle : toggles) toggle->SetGroup(group);
    }

    ToggleGroupCustom* group = nullptr;
    std::vector<ToggleCustom*> toggles;
    std::vector<std::string> events;
};

TEST_F(ToggleGroupTest, SingleSelectionSwitchesTheOthersOffFirst) {
    JoinAll();
    toggles[0]->SetIsOn(true);
    toggles[2]->SetIsOn(true);
    EXPECT_EQ(group->ActiveToggles(), (std::vector<ToggleCustom*>{toggles[2]}));
    // The old toggle reports off before the new one reports on, so a listener does not see two on
    // at once.
    EXPECT_EQ(events, (std::vector<std::string>{"a+", "a-", "c+"}));
}

TEST_F(ToggleGroupTest, MultipleSelectionListsInJoiningOrder) {
    group->allowMultipleSelection = true;
    // Joined as c, a, b but switched on as b, a, c: the list must follow the joining.
    toggles[2]->SetGroup(group);
    toggles[0]->SetGroup(group);
    toggles[1]->SetGroup(group);
    toggles[1]->SetIsOn(true);
    toggles[0]->SetIsOn(true);
    toggles[2]->SetIsOn(true);
    EXPECT_EQ(group->ActiveToggles(),
              (std::vector<ToggleCustom*>{toggles[2], toggles[0], toggles[1]}));
}

TEST_F(ToggleGroupTest, SetAllTogglesOffOverridesAllowSwitchOff) {
    group->allowSwitchOff = false;
    group->allowMultipleSelection = true;
    JoinAll();
    toggles[0]->SetIsOn(true);
    toggles[1]->SetIsOn(true);
    // This one may go off because "a" is still on.
    toggles[1]->SetIsOn(false);
    toggles[0]->SetIsOn(false);  // the last one on stays on
    EXPECT_TRUE(toggles[0]->isOn());
    // Drops the events so far, so that only those of SetAllTogglesOff are compared.
    events.clear();
    group->SetAllTogglesOff();
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(events, (std::vector<std::string>{"a-"})) << "only the toggles that changed report";
}

TEST_F(ToggleGroupTest, NonInteractableToggleLeavesTheGroupAndTakesNoInput) {
    group->allowMultipleSelection = true;
    JoinAll();
    toggles[0]->SetIsOn(true);
    toggles[0]->SetInteractable(false);
    // The toggle is still on but no longer a member, so the group does not list it.
    EXPECT_TRUE(group->ActiveToggles().empty());
    EXPECT_FALSE(toggles[0]->Press());
    // It rejoins behind "b" and "c", still switched on, without a new call to SetGroup.
    toggles[0]->SetInteractable(true);
    toggles[1]->SetIsOn(true);
    EXPECT_EQ(group->ActiveToggles(), (std::vector<ToggleCustom*>{toggles[1], toggles[0]}))
        << "a toggle that rejoins is last";

    auto& display = Runtime::Instance().CreateObject("d").AddComponent<ToggleCustom>();
    display.SetInteractable(false);
    display.SetGroup(group);
    display.SetIsOn(true);
    // A toggle that takes no input can be given a group and be on without becoming a member, so
    // the count stays at three.
    EXPECT_EQ(group->members().size(), 3u);
}

TEST_F(ToggleGroupTest, DestroyedMemberLeavesAtTheEndOfTheFrame) {
    JoinAll();
    toggles[1]->SetIsOn(true);
    Runtime::Instance().Destroy(toggles[1]->gameObject());
    // Destruction is deferred: until the frame ends the toggle still counts as a member that is
    // on.
    EXPECT_EQ(group->ActiveToggles().size(), 1u);
    Runtime::Instance().Frame(0.1f);
    EXPECT_TRUE(group->ActiveToggles().empty());
    EXPECT_EQ(group->members().size(), 2u);
}

TEST_F(ToggleGroupTest, RemoveAllListenersThenAdd) {
    // This also removes the recorder added in SetUp, which is why events stays empty.
    toggles[0]->onValueChanged.RemoveAll();
    int calls = 0;
    toggles[0]->onValueChanged.Add([&](bool) { ++calls; });
    EXPECT_TRUE(toggles[0]->Press());
    toggles[0]->SetIsOnWithoutNotify(false);
    // Press counts once; the silent change back to off adds nothing.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace Quenda::Platform
