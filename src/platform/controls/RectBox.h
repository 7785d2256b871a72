// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/controls/Color.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Property.h"
#include "platform/runtime/Event.h"

namespace Quenda::Platform {

// How an object lays out its children. Only the presenter interprets it.
class RectBox : public Component {
public:
    enum class Direction { Vertical, Horizontal, Grid };

    Property<float, Revision::Kind::Layout> width = 0.0f;   // 0: fill the parent's width
    Property<float, Revision::Kind::Layout> height = 0.0f;  // 0: as tall as the content
    Property<Direction, Revision::Kind::Layout> direction = Direction::Vertical;
    Property<int, Revision::Kind::Layout> columns = 1;  // for Grid
    Property<float, Revision::Kind::Layout> spacing = 4.0f;
    Property<float, Revision::Kind::Layout> padding = 0.0f;
    Property<Color> background = Color::Clear();
    Property<bool, Revision::Kind::Layout> modal = false;   // drawn above everything else, blocking what is below
    Property<bool, Revision::Kind::Layout> scroll = false;  // the children scroll inside a fixed height
    // Kept at the bottom of the parent's area, outside any scroll, so it is always in view;
    // the parent's other children fill the space above it.
    Property<bool, Revision::Kind::Layout> footer = false;
    // In a screen's body: the height is stretched or shrunk (to minHeight at least) so that the
    // body fills the window above the footers without scrolling; `height` is the height
    // wherever there is no such room to share.
    Property<bool, Revision::Kind::Layout> fill = false;
    Property<float, Revision::Kind::Layout> minHeight = 0.0f;
    // For a modal panel: the back key closes the topmost shown panel before anything else.
    // With a listener the listener decides; with none the panel is hidden.
    Event<> onDismiss;
};

}  // namespace Quenda::Platform
