// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "RuntimeFixture.h"

namespace Quenda::Platform::Testing {
namespace {

using Journal = std::vector<std::string>;

// Registers screens as builder functions and checks how one replaces another. A load asked for
// between frames happens at once, one asked for during Update waits until the frame's updates are
// done, and one asked for while a screen is being built follows that build. The old screen is torn
// down before the new one is built, and objects marked to persist live under a separate root. This
// component makes the request from inside Update once its target is set.
class Loader : public Component {
public:
    std::string target;

protected:
    void Update() override {
        if (!target.empty()) Runtime::Instance().LoadScreen(target);
    }
};

TEST_F(RuntimeTest, ScreenLoadReplacesTheOldScreenAtTheFrameBoundary) {
    runtime().RegisterScreen("Uno", [&](ScreenObject& root) {
        root.AddChild("panel").AddComponent<Probe>(journal, "uno");
        root.AddChild("loader").AddComponent<Loader>();
    });
    runtime().RegisterScreen("Dos", [&](ScreenObject& root) {
        root.AddChild("panel").AddComponent<Probe>(journal, "dos");
    });

    runtime().LoadScreen("Uno");
    EXPECT_EQ(runtime().currentScreenName(), "Uno");
    ScreenObject& survivor = runtime().CreateObject("survivor");
    survivor.AddComponent<Probe>(journal, "keep");
    // Moves the object out of the screen's root, so the load below does not destroy it.
    runtime().DontDestroyOnLoad(survivor);
    Frames(1);
    journal.clear();

    runtime().root().Find("loader")->GetComponent<Loader>()->target = "Dos";
    Frames(1);  // the loader asks for "Dos" during Update
    EXPECT_EQ(runtime().currentScreenIndex(), 1);
    // "keep" still gets its Update after the loader's request, and "dos" is awake but not started,
    // since Start belongs to the next frame.
    EXPECT_EQ(journal, (Journal{"uno:Update", "keep:Update", "uno:OnDisable", "uno:OnDestroy",
                                "dos:Awake", "dos:OnEnable"}));
    EXPECT_EQ(runtime().root().Find("loader"), nullptr);
    EXPECT_EQ(runtime().persistentRoot().Find("survivor"), &survivor);

    journal.clear();
    Frames(1);
    EXPECT_EQ(journal, (Journal{"dos:Start", "dos:Update", "keep:Update"}));
}

TEST_F(RuntimeTest, RestartRebuildsTheCurrentScreen) {
    int builds = 0;
    runtime().RegisterScreen("Inicio", [&](ScreenObject&) {});
    runtime().RegisterScreen("Lista", [&](ScreenObject& root) {
        ++builds;
        root.AddChild("row");
    });
    // Indexes follow the order of registration, so 1 is "Lista".
    runtime().LoadScreen(1);
    ScreenObject* before = runtime().root().Find("row");
    runtime().Restart();
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(runtime().currentScreenName(), "Lista");
    EXPECT_NE(runtime().root().Find("row"), nullptr);
    (void)before;
    // An unknown name and an index past the two registered screens both leave the current one in
    // place.
    runtime().LoadScreen("Nada");
    runtime().LoadScreen(7);
    EXPECT_EQ(runtime().currentScreenIndex(), 1);
}

// Asks for another screen as soon as it wakes.
class Redirect : public Component {
protected:
    void Awake() override { Runtime::Instance().LoadScreen("Destino"); }
};

TEST_F(RuntimeTest, LoadAskedForDuringALoadFollowsIt) {
    runtime().RegisterScreen("Puerta", [&](ScreenObject& root) {
        root.AddChild("redirect").AddComponent<Redirect>();
        root.AddChild("probe").AddComponent<Probe>(journal, "puerta");
    });
    runtime().RegisterScreen("Destino", [&](ScreenObject& root) {
        root.AddChild("probe").AddComponent<Probe>(journal, "destino");
    });
    runtime().LoadScreen("Puerta");
    EXPECT_EQ(runtime().currentScreenName(), "Destino");
    // The probe is added after the redirect has asked to leave, yet it still wakes and is enabled:
    // the build is completed first, then torn down. No frame has stepped, so there is no Start.
    EXPECT_EQ(journal, (Journal{"puerta:Awake", "puerta:OnEnable", "puerta:OnDisable",
                                "puerta:OnDestroy", "destino:Awake", "destino:OnEnable"}));
}

}  // namespace
}  // namespace Quenda::Platform::Testing
