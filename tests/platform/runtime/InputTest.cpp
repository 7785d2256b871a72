// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Input.h"

namespace Quenda::Platform::Testing {
namespace {

// Drives keys and the quit flag through the runtime's frames. PressKey and ReleaseKey only take
// effect at the input step of the next frame, which sets the down and up edges for that one frame,
// while GetKey stays true as long as the key is held.
TEST_F(RuntimeTest, KeyDownOnlyInTheFrameTheKeyWentDown) {
    Frames(1);
    Input::PressKey(Key::Escape);
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape)) << "takes effect at the next input step";
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    Input::PressKey(Key::Escape);  // auto-repeat while held
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Input::GetKey(Key::Escape));
    Input::ReleaseKey(Key::Escape);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
    Input::PressKey(Key::Escape);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
}

TEST_F(RuntimeTest, InputStepHookSeesTheFramesKeys) {
    bool seen = false;
    // The hook runs after the frame's key edges are set, so it can already query them.
    runtime().onInputStep.Add([&] { seen = Input::GetKeyDown(Key::Return); });
    Input::PressKey(Key::Return);
    Frames(1);
    EXPECT_TRUE(seen);
}

TEST_F(RuntimeTest, QuitOnlyRaisesTheFlag) {
    EXPECT_FALSE(Application::quitRequested());
    Application::Quit();
    // Quit returns normally; acting on the flag is left to whoever polls it.
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_FALSE(Application::version().empty());
    EXPECT_FALSE(Application::isWindows());
}

}  // namespace
}  // namespace Quenda::Platform::Testing
