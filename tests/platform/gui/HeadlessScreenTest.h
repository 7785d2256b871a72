// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/gui/Presenter.h"
#include "platform/gui/PresenterScriptScreen.h"
#include "platform/link/LinkAdapter.h"
#include "platform/runtime/Runtime.h"
#include "platform/script/LinkScriptDevice.h"
#include "platform/script/ScriptRunner.h"
#include "support/ProcessStateTest.h"

namespace Quenda::Platform {

// A headless presenter of the given size showing the screen "Prueba", which the test builds,
// driven by the script language; the runtime and the link start and end empty.
class HeadlessScreenTest : public Quenda::Testing::ProcessStateTest {
protected:
    HeadlessScreenTest(int width, int height) : _width(width), _height(height) {}

    void SetUp() override {
        ProcessStateTest::SetUp();
        Runtime& runtime = Runtime::Instance();
        runtime.RegisterScreen("Prueba", [this](ScreenObject& root) { Build(root); });
        RegisterOtherScreens(runtime);
        presenter = Presenter::Create(runtime, Presenter::Mode::Headless, _width, _height);
        ASSERT_NE(presenter, nullptr);
        runtime.LoadScreen("Prueba");
    }

    void TearDown() override {
        presenter.reset();
        ProcessStateTest::TearDown();
    }

    ScriptRunner::Result Run(const std::string& script) {
        PresenterScriptScreen screen(*presenter);
        LinkScriptDevice device;
        ScriptRunner runner(Runtime::Instance(), screen, device);
        return runner.RunText(script);
    }

    virtual void Build(ScreenObject& root) = 0;
    virtual void RegisterOtherScreens(Runtime&) {}

    std::unique_ptr<Presenter> presenter;

private:
    int _width;
    int _height;
};

}  // namespace Quenda::Platform
