// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "device/BluetoothManager.h"
#include "device/BluetoothReader.h"
#include "device/StatusConnection.h"
#include "platform/controls/AudioSource.h"
#include "platform/controls/Button.h"
#include "platform/controls/Image.h"
#include "platform/controls/Label.h"
#include "platform/link/LinkAdapter.h"
#include "platform/runtime/Runtime.h"
#include "support/ProcessStateTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace Quenda::Testing {

// A fresh runtime with the link polled at its input step, one reader with a sound player, and
// helpers to run frames (for the pseudo-terminal, with a little wall time between them).
class DeviceFixture : public Testing::ProcessStateTest {
protected:
    // The order matters: the base class sets up first, then the reader's static state is cleared,
    // and only then is a reader obtained, so that it belongs to this test's runtime and not to an
    // earlier one.
    void SetUp() override
    {
        ProcessStateTest::SetUp();
        BluetoothReader::ResetForTests();
        Platform::LinkAdapter::AttachTo(runtime());
        reader = &BluetoothReader::EnsureInstance(runtime());
    }
    // Clears the reader's static state again so that it does not pass to the next test; the reader
    // pointer must not be used after this.
    void TearDown() override
    {
        ProcessStateTest::TearDown();
        BluetoothReader::ResetForTests();
    }

    static Platform::Runtime& runtime() { return Platform::Runtime::Instance(); }
    void Frame() { runtime().Frame(1.0f / 60.0f); }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // Runs a frame, tests the condition and sleeps 2 ms so that another process can write to the
    // link. On time-out the condition gets one last look without a frame. The limit is real time,
    // not simulated time: 0.2 seconds allow at most about 100 frames.
    bool FramesUntil(const std::function<bool()>& done, double seconds = 5.0)
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < limit) {
            Frame();
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    int sounds() const { return reader->audioSource()->playCount(); }

    // The pointers are not owning; they are valid only while the objects stay in the runtime.
    struct ConnectionScreen {
        BluetoothManager* manager = nullptr;
        Platform::Label* label = nullptr;
        Platform::Button* connectBtn = nullptr;
        Platform::Image* indicator = nullptr;
    };

    // The manager and an indicator, wired as a screen builder wires them.
    ConnectionScreen BuildConnectionScreen()
    {
        ConnectionScreen s;
        // Open until the function returns, so every reference below is assigned inside the scope.
        Platform::Runtime::BuildScope scope(runtime());
        Platform::ScreenObject& root = runtime().CreateObject("Conexion");
        s.label = &root.AddChild("deviceSelectedText").AddComponent<Platform::Label>();
        s.label->text = "NINGUNO";
        s.label->color = Platform::Color::Black();
        s.connectBtn = &root.AddChild("btnConectar").AddComponent<Platform::Button>();
        s.connectBtn->interactable = false;
        s.manager = &root.AddComponent<BluetoothManager>();
        s.manager->deviceSelectedText = *s.label;
        s.manager->connectBtn = *s.connectBtn;
        // Both colours differ from the pure green and red of the indicator, so a test can tell
        // which rule painted the label.
        s.manager->colorOn = {0.0f, 0.5f, 0.0f, 1.0f};
        s.manager->colorOff = {0.5f, 0.0f, 0.0f, 1.0f};
        s.indicator = &root.AddChild("statusIndicator").AddComponent<Platform::Image>();
        s.indicator->color = Platform::Color::White();
        root.AddComponent<StatusConnection>().statusIndicator = *s.indicator;
        return s;
    }

    BluetoothReader* reader = nullptr;
};

} // namespace Quenda::Testing
