// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Input.h"

namespace Quenda::Platform {

// Counts the frames in which the back key went down.
class BackCounter : public Component {
public:
    int backs = 0;

protected:
    void Update() override {
        if (Input::GetKeyDown(Key::Escape)) ++backs;
    }
};

}  // namespace Quenda::Platform
