// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Key.h"

namespace Quenda::Platform {

// A key that acts on its screen (Space starts a run, Delete removes the selected row). The
// presenter raises onPressed when the key goes down while no text field has focus, the
// object is shown and no modal panel above it blocks it.
class KeyShortcut : public Component {
public:
    Key key = Key::Space;
    bool interactable = true;
    Event<> onPressed;
};

}  // namespace Quenda::Platform
