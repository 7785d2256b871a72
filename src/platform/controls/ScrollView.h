#pragma once

#include "platform/runtime/Component.h"

namespace Quenda::Platform {

class ScreenObject;

// A scrolling area; content is the container whose children scroll (set by the layout).
class ScrollView : public Component {
public:
    ScreenObject* content = nullptr;
    // 1 at the top, 0 at the bottom.
    float verticalNormalizedPosition = 1.0f;
};

}  // namespace Quenda::Platform
