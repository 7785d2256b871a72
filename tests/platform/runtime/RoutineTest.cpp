// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <memory>

#include "RuntimeFixture.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/WaitForEndOfFrame.h"
#include "platform/runtime/WaitForFrame.h"
#include "platform/runtime/WaitForSeconds.h"

namespace Quenda::Platform::Testing {
namespace {

// Runs coroutines on a component and checks when they resume and when their frames are freed.
// StartRoutine runs the body up to its first wait; after that the runtime's frames resume it
// according to what it awaits. Most routines note the frame number in a vector held by reference,
// which therefore has to outlive them. A shared_ptr passed by value lives in the coroutine frame,
// so a use count back at 1 proves that the frame was destroyed. A bare component is enough as
// owner.
class Host : public Component {};

// Counts how far a routine got; the shared_ptr inside the frame shows it was freed.
Routine Steps(std::vector<std::int64_t>& frames, int count, std::shared_ptr<int> guard) {
    for (int i = 0; i < count; ++i) {
        frames.push_back(Time::frameCount());
        co_await WaitForFrame{};
    }
    frames.push_back(Time::frameCount());
    (void)guard;
}

Routine AfterSeconds(float seconds, std::vector<std::int64_t>& frames) {
    co_await WaitForSeconds{seconds};
    frames.push_back(Time::frameCount());
}

Routine AtEndOfFrame(std::vector<std::string>& journal) {
    co_await WaitForEndOfFrame{};
    journal.push_back("end");
    co_await WaitForEndOfFrame{};
    journal.push_back("end2");
}

TEST_F(RuntimeTest, FrameRoutineRunsAtOnceThenOncePerFrame) {
    Host& host = runtime().CreateObject("host").AddComponent<Host>();
    std::vector<std::int64_t> frames;
    auto guard = std::make_shared<int>(0);
    host.StartRoutine(Steps(frames, 2, guard));
    // Nothing has stepped yet, so the first entry is frame 0, written inside StartRoutine.
    EXPECT_EQ(frames, (std::vector<std::int64_t>{0}));
    Frames(3);
    // Two waits give entries in frames 0, 1 and 2; the third frame finds nothing left to resume.
    EXPECT_EQ(frames, (std::vector<std::int64_t>{0, 1, 2}));
    EXPECT_EQ(host.runningRoutineCount(), 0);
    EXPECT_EQ(guard.use_count(), 1);
}

TEST_F(RuntimeTest, SecondsRoutineResumesOnTheFirstFrameAfterTheDelay) {
    Host& host = runtime().CreateObject("host").AddComponent<Host>();
    std::vector<std::int64_t> frames;
    host.StartRoutine(AfterSeconds(0.5f, frames));
    // A delay of zero still suspends, so this one resumes in frame 1 and not at once.
    host.StartRoutine(AfterSeconds(0.0f, frames));
    EXPECT_TRUE(frames.empty());
    Frames(1);  // t = 0.25
    EXPECT_EQ(frames, (std::vector<std::int64_t>{1}));
    Frames(1);  // t = 0.5
    EXPECT_EQ(frames, (std::vector<std::int64_t>{1, 2}));
}

TEST_F(RuntimeTest, TimeSleptBetweenFramesMovesTheClockButNoFramesStep) {
    Host& host = runtime().CreateObject("host").AddComponent<Host>();
    std::vector<std::int64_t> frames;
    host.StartRoutine(AfterSeconds(0.5f, frames));
    const std::int64_t before = Time::frameCount();
    const double began = Time::timeAsDouble();
    // The clock is now past the 0.5 s delay, yet the routine resumes only when a frame steps.
    runtime().Rest(0.6f);
    EXPECT_EQ(Time::frameCount(), before);
    EXPECT_TRUE(frames.empty());
    runtime().Frame(0.03f);
    // The delta covers the frame alone, not the 0.6 s rested before it, although the clock has
    // moved by both.
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.03f);
    EXPECT_NEAR(Time::timeAsDouble() - began, 0.63, 1e-6);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{before + 1}));
}

TEST_F(RuntimeTest, EndOfFrameRoutineRunsAfterDrawing) {
    Host& host = runtime().CreateObject("host").AddComponent<Host>();
    runtime().onDraw.Add([&] { journal.push_back("draw"); });
    host.StartRoutine(AtEndOfFrame(journal));
    Frames(2);
    // The second wait begins in the end-of-frame phase of frame 1 and is not met by that same
    // phase, so "end2" follows the next draw.
    EXPECT_EQ(journal, (std::vector<std::string>{"draw", "end", "draw", "end2"}));
}

TEST_F(RuntimeTest, StoppedRoutinesAreFreedAndNeverResumed) {
    ScreenObject& object = runtime().CreateObject("host");
    Host& host = object.AddComponent<Host>();
    std::vector<std::int64_t> byHandle, byHiding, byDestroy;
    auto guard = std::make_shared<int>(0);

    RoutineHandle handle = host.StartRoutine(Steps(byHandle, 5, guard));
    host.StopRoutine(handle);
    // Stopping through a stale handle does nothing.
    host.StopRoutine(handle);
    EXPECT_EQ(guard.use_count(), 1);

    host.StartRoutine(Steps(byHiding, 5, guard));
    // Hiding the owner destroys its routines at once, without waiting for a frame.
    object.SetActive(false);
    EXPECT_EQ(guard.use_count(), 1);
    object.SetActive(true);
    Frames(2);
    EXPECT_EQ(byHiding, (std::vector<std::int64_t>{0})) << "hiding stops, showing does not resume";

    host.StartRoutine(Steps(byDestroy, 5, guard));
    runtime().Destroy(object);
    Frames(1);
    EXPECT_EQ(guard.use_count(), 1);
    EXPECT_EQ(byHandle.size(), 1u);
}

TEST_F(RuntimeTest, RoutineCannotStartOnHiddenObject) {
    ScreenObject& object = runtime().CreateObject("host");
    Host& host = object.AddComponent<Host>();
    object.SetActive(false);
    std::vector<std::int64_t> frames;
    // The empty vector shows that calling Steps only creates the coroutine; its body first runs in
    // StartRoutine, which refuses here and returns a handle that tests false.
    EXPECT_FALSE(host.StartRoutine(Steps(frames, 1, nullptr)));
    EXPECT_TRUE(frames.empty());
}

// A routine that stops every routine of its component, itself included, while running.
class SelfStopper : public Component {
public:
    int after = 0;
    Routine Run() {
        co_await WaitForFrame{};
        // The coroutine is executing here, and destroying one that is not suspended is undefined
        // behaviour. It therefore runs on to the next co_await and goes no further.
        StopAllRoutines();
        co_await WaitForFrame{};
        ++after;
    }
};

TEST_F(RuntimeTest, RoutineStoppingItselfIsDestroyedAfterItSuspends) {
    SelfStopper& stopper = runtime().CreateObject("s").AddComponent<SelfStopper>();
    stopper.StartRoutine(stopper.Run());
    Frames(3);
    EXPECT_EQ(stopper.after, 0);
    EXPECT_EQ(stopper.runningRoutineCount(), 0);
}

TEST_F(RuntimeTest, ResetFreesSuspendedRoutines) {
    Host& host = runtime().CreateObject("host").AddComponent<Host>();
    std::vector<std::int64_t> frames;
    auto guard = std::make_shared<int>(0);
    host.StartRoutine(Steps(frames, 10, guard));
    // Nine waits are still to come, so the reset itself must destroy the suspended frame.
    Runtime::ResetForTests();
    EXPECT_EQ(guard.use_count(), 1);
}

}  // namespace
}  // namespace Quenda::Platform::Testing
