// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "RuntimeFixture.h"

namespace Quenda::Platform::Testing {
namespace {

using Journal = std::vector<std::string>;

// Exercises the object tree of the runtime: hook order, deferred destruction, templates and
// lookups. Probes write their hooks into the fixture's journal, which the tests compare with an
// exact sequence. Awake and OnEnable run as soon as a component is added to a shown object, Start
// and Update wait for a frame, and destruction takes effect at the end of one. Showing an object
// again repeats OnEnable but not Start.
TEST_F(RuntimeTest, HooksRunInTheirOrderAndOnlyWhileShown) {
    ScreenObject& object = runtime().CreateObject("obj");
    Probe& probe = object.AddComponent<Probe>(journal, "p");
    EXPECT_EQ(journal, (Journal{"p:Awake", "p:OnEnable"}));

    Frames(2);
    EXPECT_EQ(journal, (Journal{"p:Awake", "p:OnEnable", "p:Start", "p:Update", "p:Update"}));

    journal.clear();
    object.SetActive(false);
    Frames(1);
    object.SetActive(true);
    Frames(1);
    EXPECT_EQ(journal, (Journal{"p:OnDisable", "p:OnEnable", "p:Update"}));
    // Two updates before hiding, none while hidden, one after showing again.
    EXPECT_EQ(probe.updates, 3);

    journal.clear();
    runtime().Destroy(object);
    EXPECT_TRUE(journal.empty());
    Frames(1);
    // The object still gets its Update in the frame that destroys it.
    EXPECT_EQ(journal, (Journal{"p:Update", "p:OnDisable", "p:OnDestroy"}));
}

TEST_F(RuntimeTest, HiddenParentHidesChildrenAndStartWaitsForFirstActivation) {
    ScreenObject& parent = runtime().CreateObject("parent");
    parent.SetActive(false);
    ScreenObject& child = parent.AddChild("child");
    child.AddComponent<Probe>(journal, "c");
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    Frames(2);
    // Awake does not depend on visibility, so it has run even under a hidden parent; OnEnable and
    // Start have not.
    EXPECT_EQ(journal, (Journal{"c:Awake"}));
    parent.SetActive(true);
    Frames(1);
    EXPECT_EQ(journal, (Journal{"c:Awake", "c:OnEnable", "c:Start", "c:Update"}));
}

// Adds a probe to its own object during Update.
class Spawner : public Component {
public:
    explicit Spawner(Journal& journal) : _journal(journal) {}

protected:
    void Update() override {
        // Update runs every frame, so without this flag the second frame would add another probe
        // and its hooks would spoil the expected journal.
        if (!_spawned) {
            _spawned = true;
            gameObject().AddChild("late").AddComponent<Probe>(_journal, "late");
        }
    }

private:
    Journal& _journal;
    bool _spawned = false;
};

TEST_F(RuntimeTest, ComponentAddedDuringAFrameStartsOnTheNextFrame) {
    runtime().CreateObject("spawner").AddComponent<Spawner>(journal);
    Frames(1);
    EXPECT_EQ(journal, (Journal{"late:Awake", "late:OnEnable"}));
    Frames(1);
    EXPECT_EQ(journal, (Journal{"late:Awake", "late:OnEnable", "late:Start", "late:Update"}));
}

TEST_F(RuntimeTest, DestroyIsDeferredToTheEndOfTheFrame) {
    ScreenObject& list = runtime().CreateObject("list");
    for (const char* name : {"a", "b", "c"}) list.AddChild(name);
    // Only "b" carries a probe, so the journal can show that queueing it twice still gives one
    // OnDestroy.
    list.GetChild(1).AddComponent<Probe>(journal, "b");

    runtime().Frame(0.25f);
    runtime().Destroy(list.GetChild(1));
    runtime().Destroy(list.GetChild(1));  // twice is once
    EXPECT_EQ(list.childCount(), 3);
    EXPECT_EQ(list.GetChild(1).name(), "b");
    EXPECT_TRUE(list.GetChild(1).isDestroyQueued());

    // A handle can be taken on an object already queued. Once the object is gone it tests false,
    // and dereferencing it throws instead of reaching freed memory.
    ObjectHandle<ScreenObject> handle(list.GetChild(1));
    runtime().Frame(0.25f);
    EXPECT_EQ(list.childCount(), 2);
    EXPECT_EQ(list.GetChild(1).name(), "c");
    EXPECT_FALSE(handle);
    EXPECT_THROW(handle->name(), std::logic_error);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "b:OnDestroy"), 1);
}

TEST_F(RuntimeTest, DestroyingAComponentKeepsItsObject) {
    ScreenObject& object = runtime().CreateObject("obj");
    Probe& probe = object.AddComponent<Probe>(journal, "p");
    runtime().Destroy(probe);
    // A queued component can still be found until the frame ends.
    EXPECT_EQ(object.GetComponent<Probe>(), &probe);
    Frames(1);
    EXPECT_EQ(object.GetComponent<Probe>(), nullptr);
    EXPECT_EQ(journal.back(), "p:OnDestroy");
    EXPECT_EQ(runtime().root().childCount(), 1);
}

// A row template: a label child and a component that refers to it.
class RowRef : public Component {
public:
    ScreenObject* label = nullptr;
    ScreenObject* wokenLabel = nullptr;

protected:
    // Copies the reference as it stands when Awake runs, so the test can tell whether the builder
    // had already set it.
    void Awake() override { wokenLabel = label; }
};

// The label is assigned after AddComponent returns, so Awake sees it only if it is held back until
// the builder is done.
void BuildRow(ScreenObject& row) {
    ScreenObject& label = row.AddChild("Label");
    row.AddComponent<RowRef>().label = &label;
}

TEST_F(RuntimeTest, InstantiateRebuildsTheTemplateUnderTheParent) {
    ScreenObject& content = runtime().CreateObject("Content");
    ScreenObject& row = content.AddChild("Item", BuildRow);
    content.AddChild("Footer");
    // Hidden before copying, to show that the copy takes over the template's own active flag.
    row.SetActive(false);

    ScreenObject& copy = runtime().Instantiate(row, content);
    EXPECT_EQ(copy.name(), "Item(Clone)");
    EXPECT_FALSE(copy.activeSelf());
    // "Item" is 0 and "Footer" is 1, so the copy is appended as 2.
    EXPECT_EQ(copy.GetSiblingIndex(), 2);
    auto* ref = copy.GetComponent<RowRef>();
    ASSERT_NE(ref, nullptr);
    // The reference points into the copy because the builder ran again; copying the component's
    // fields would have kept the template's label.
    EXPECT_EQ(ref->label, copy.Find("Label"));
    EXPECT_NE(ref->label, row.Find("Label"));
    EXPECT_EQ(ref->wokenLabel, ref->label) << "Awake runs after the builder wired the references";

    // The template is shown again, so a hidden second copy can only have taken its state from the
    // first copy, which also kept the builder.
    row.SetActive(true);
    ScreenObject& second = runtime().Instantiate(copy, content);
    EXPECT_EQ(second.name(), "Item(Clone)(Clone)");
    EXPECT_FALSE(second.activeSelf());
}

TEST_F(RuntimeTest, InstantiateWithoutBuilderIsRefused) {
    ScreenObject& plain = runtime().CreateObject("plain");
    EXPECT_THROW(runtime().Instantiate(plain, runtime().root()), std::logic_error);
    // Only "plain" is left, so a refused copy adds nothing to the parent.
    EXPECT_EQ(runtime().root().childCount(), 1);
}

TEST_F(RuntimeTest, TreeQueries) {
    ScreenObject& a = runtime().CreateObject("a");
    ScreenObject& b = a.AddChild("b");
    ScreenObject& c = b.AddChild("c");
    ScreenObject& d = a.AddChild("d");
    Probe& pa = a.AddComponent<Probe>(journal, "a");
    Probe& pc = c.AddComponent<Probe>(journal, "c");
    Probe& pd = d.AddComponent<Probe>(journal, "d");
    // Paths are relative to the object asked, and a missing step gives null.
    EXPECT_EQ(runtime().root().Find("a/b/c"), &c);
    EXPECT_EQ(a.Find("b/x"), nullptr);
    // The search includes the object itself and goes depth first, so "c" under "b" comes before
    // "d".
    EXPECT_EQ(a.GetComponentsInChildren<Probe>(), (std::vector<Probe*>{&pa, &pc, &pd}));
    b.SetActive(false);
    EXPECT_EQ(a.GetComponentsInChildren<Probe>(), (std::vector<Probe*>{&pa, &pd}));
    EXPECT_EQ(a.GetComponentsInChildren<Probe>(true), (std::vector<Probe*>{&pa, &pc, &pd}));
    // Hiding "b" shuts out its whole branch, even when the search starts at "b" itself, unless
    // inactive objects are asked for.
    EXPECT_EQ(b.GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(b.GetComponentInChildren<Probe>(true), &pc);

    d.SetSiblingIndex(0);
    EXPECT_EQ(a.GetChild(0).name(), "d");
    EXPECT_EQ(b.GetSiblingIndex(), 1);
}

}  // namespace
}  // namespace Quenda::Platform::Testing
