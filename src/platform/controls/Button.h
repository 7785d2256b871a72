// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Property.h"
#include "platform/runtime/Routine.h"

namespace Quenda::Platform {

// A push button; its caption, if any, is a Label on the same object or a child.
class Button : public Component {
public:
    // How long the reason of a button that cannot be pressed stays on show.
    static constexpr float ReasonSeconds = 1.5f;

    Property<bool> interactable = true;
    // Why the button cannot be pressed now; a press on it shows this under it for a moment.
    // Empty shows nothing.
    Property<std::string> disabledReason;
    // Whether the reason is on show, from a press while not interactable.
    Property<bool> reasonShown = false;
    Event<> onClick;

    // What a press does: raises onClick, but only on a shown, interactable button; a shown
    // button that is not interactable shows its reason instead.
    bool Click();

protected:
    // A hidden button's routines stop, so its reason is put away with it.
    void OnDisable() override { reasonShown = false; }

private:
    Routine HideReason(int press);

    int _reasonPresses = 0;
};

}  // namespace Quenda::Platform
