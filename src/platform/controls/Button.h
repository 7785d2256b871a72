#pragma once

#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Property.h"
#include "platform/runtime/Event.h"

namespace Quenda::Platform {

// A push button; its caption, if any, is a Label on the same object or a child.
class Button : public Component {
public:
    Property<bool> interactable = true;
    Event<> onClick;

    // What a press does: raises onClick, but only on a shown, interactable button.
    bool Click();
};

}  // namespace Quenda::Platform
