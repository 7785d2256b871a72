// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Runtime.h"
#include "support/ProcessStateTest.h"

namespace Quenda::Platform::Testing {

// Every case starts from an empty runtime and leaves none behind. The journal is a member so
// that probes torn down in TearDown still have somewhere to write.
class RuntimeTest : public ::Quenda::Testing::ProcessStateTest {
protected:
    Runtime& runtime() { return Runtime::Instance(); }
    std::vector<std::string> journal;
    void Frames(int count, float dt = 0.25f) {
        for (int i = 0; i < count; ++i) runtime().Frame(dt);
    }
};

// Records every hook as "<tag>:<Hook>" into a shared journal.
class Probe : public Component {
public:
    Probe(std::vector<std::string>& journal, std::string tag)
        : _journal(journal), _tag(std::move(tag)) {}

    int updates = 0;

protected:
    void Awake() override { Note("Awake"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        Note("Update");
    }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { _journal.push_back(_tag + ":" + hook); }

    std::vector<std::string>& _journal;
    std::string _tag;
};

}  // namespace Quenda::Platform::Testing
