#pragma once

#include "platform/controls/Color.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"

namespace Quenda::Platform {

// How an object lays out its children. Only the presenter interprets it.
class RectBox : public Component {
public:
    enum class Direction { Vertical, Horizontal, Grid };

    float width = 0.0f;   // 0: fill the parent's width
    float height = 0.0f;  // 0: as tall as the content
    Direction direction = Direction::Vertical;
    int columns = 1;  // for Grid
    float spacing = 4.0f;
    float padding = 0.0f;
    Color background = Color::Clear();
    bool modal = false;   // drawn above everything else, blocking what is below
    bool scroll = false;  // the children scroll inside a fixed height
    // Kept at the bottom of the parent's area, outside any scroll, so it is always in view;
    // the parent's other children fill the space above it.
    bool footer = false;
    // For a modal panel: the back key closes the topmost shown panel before anything else.
    // With a listener the listener decides; with none the panel is hidden.
    Event<> onDismiss;
};

}  // namespace Quenda::Platform
