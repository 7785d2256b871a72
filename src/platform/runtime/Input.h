// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/runtime/Key.h"

namespace Quenda::Platform {

// Key state of the current frame. The presenter (or a test) queues presses and releases; they
// take effect at the next input step, so GetKeyDown is true only in the frame the key went down.
class Input {
public:
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static bool GetKey(Key key);

    static void PressKey(Key key);
    static void ReleaseKey(Key key);

private:
    friend class Runtime;
    static void ApplyQueued();
    static void Reset();
};

}  // namespace Quenda::Platform
