// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/runtime/Runtime.h"
#include "platform/settings/SettingsStore.h"
#include "shell/DatabaseComponent.h"
#include "support/ProcessStateTest.h"

namespace Quenda::Testing {

// A fresh runtime and an empty in-memory settings store for every case.
class ShellTest : public Testing::ProcessStateTest {
protected:
    Platform::Runtime& runtime() { return Platform::Runtime::Instance(); }
    Platform::SettingsStore& settings() { return Platform::SettingsStore::Current(); }
    void Frames(int count, float dt = 0.25f) {
        for (int i = 0; i < count; ++i) runtime().Frame(dt);
    }
    // The database location chosen by a case is not the next case's.
    void TearDown() override {
        ProcessStateTest::TearDown();
        DatabaseComponent::ResetLocationForTests();
    }
};

}  // namespace Quenda::Testing
