// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "platform/controls/Color.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Property.h"

namespace Quenda::Platform {

// A text label.
class Label : public Component {
public:
    Property<std::string, Revision::Kind::Layout> text;
    Property<Color> color = Color::Black();
    Property<float, Revision::Kind::Layout> fontSize = 0.0f;  // 0: the presenter's default size
};

}  // namespace Quenda::Platform
