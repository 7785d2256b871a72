#pragma once

#include <string>

#include "platform/controls/Color.h"
#include "platform/runtime/Component.h"

namespace Quenda::Platform {

// A text label.
class Label : public Component {
public:
    std::string text;
    Color color = Color::Black();
    float fontSize = 0.0f;  // 0: the presenter's default size
};

}  // namespace Quenda::Platform
