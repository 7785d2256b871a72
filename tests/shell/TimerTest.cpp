// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShellFixture.h"
#include "shell/Timer.h"

namespace Quenda::Testing {
namespace {

using namespace Platform;

// Checks when delayed actions run, how they are cancelled and how long the object hosting them
// lives. A Counter records the calls: Tick adds 1 and Other adds 100, so one total tells which
// method ran. Time moves only through Frames, at 0.25 s a frame, so a delay is a matter of
// counting frames. Actions bound to the same method share one key, whatever object they are bound
// to.
struct Counter {
    int ticks = 0;
    void Tick() { ++ticks; }
    void Other() { ticks += 100; }
};

TEST_F(ShellTest, HostIsCreatedOnceAndSurvivesScreenLoads) {
    runtime().RegisterScreen("A", [](ScreenObject&) {});
    runtime().RegisterScreen("B", [](ScreenObject&) {});
    runtime().LoadScreen("A");
    Timer& host = Timer::main();
    EXPECT_EQ(&Timer::main(), &host);
    EXPECT_EQ(host.gameObject().name(), "-- TIMER --");

    Counter counter;
    Timer::In(0.5f, TimerAction::Bind<&Counter::Tick>(counter));
    runtime().LoadScreen("B");
    // Three frames make 0.75 s, past the delay of 0.5 s. The counter is a local of the test, so it
    // outlives screen "A".
    Frames(3);
    EXPECT_EQ(counter.ticks, 1) << "runs after the screen that scheduled it is gone";
    EXPECT_EQ(&Timer::main(), &host);
    EXPECT_EQ(runtime().persistentRoot().Find("-- TIMER --"), &host.gameObject());
}

TEST_F(ShellTest, InZeroRunsOnALaterFrameNeverDuringTheCall) {
    int runs = 0;
    Timer::In(0.0f, [&] { ++runs; });
    // Even a delay of zero waits for a frame, so a caller can finish its own work before the
    // action runs.
    EXPECT_EQ(runs, 0);
    Frames(1);
    EXPECT_EQ(runs, 1);
    Frames(2);
    EXPECT_EQ(runs, 1);
}

TEST_F(ShellTest, ActionsOfOneMethodShareAKey) {
    Counter first, second;
    Timer::In(1.0f, TimerAction::Bind<&Counter::Tick>(first));
    // The same key now stands for this second routine, while the first goes on without one. StopIn
    // therefore cancels the second, although it is given the first object.
    Timer::In(1.0f, TimerAction::Bind<&Counter::Tick>(second));
    Timer::StopIn(TimerAction::Bind<&Counter::Tick>(first));  // the key, not the object, counts
    Frames(5);
    EXPECT_EQ(first.ticks, 1) << "the replaced routine still runs";
    EXPECT_EQ(second.ticks, 0);

    Counter other;
    Timer::In(0.5f, TimerAction::Bind<&Counter::Other>(other));
    Timer::StopIn(TimerAction::Bind<&Counter::Tick>(other));  // stopped long ago: no effect
    Frames(3);
    EXPECT_EQ(other.ticks, 100);
}

TEST_F(ShellTest, StopInForAnUnscheduledMethodDoesNothing) {
    Counter counter;
    Timer::StopIn(TimerAction::Bind<&Counter::Tick>(counter));
    Timer::In(0.25f, TimerAction::Bind<&Counter::Tick>(counter));
    Frames(2);
    // The action has already run by now, so stopping it must neither fail nor change the count.
    Timer::StopIn(TimerAction::Bind<&Counter::Tick>(counter));
    EXPECT_EQ(counter.ticks, 1);
}

TEST_F(ShellTest, EndOfFrameActionRunsAfterDrawing) {
    std::vector<std::string> journal;
    runtime().onDraw.Add([&] { journal.push_back("draw"); });
    Timer::WaitForEndOffFrame([&] { journal.push_back("action"); });
    EXPECT_TRUE(journal.empty());
    Frames(2);
    // The action follows the first frame's drawing and does not come back in the second.
    EXPECT_EQ(journal, (std::vector<std::string>{"draw", "action", "draw"}));
}

TEST_F(ShellTest, HostIsRecreatedAfterItIsDestroyed) {
    Timer& first = Timer::main();
    runtime().Destroy(first.gameObject());
    // The frame lets the destruction take effect. After it the reference `first` must not be used,
    // and the next Timer::In has to make a new host.
    Frames(1);
    int runs = 0;
    Timer::In(0.0f, [&] { ++runs; });
    Frames(1);
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace Quenda::Testing
