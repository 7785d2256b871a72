// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Property.h"

namespace Quenda::Platform {

class ScreenObject;

// A scrolling area; content is the container whose children scroll (set by the layout).
//
// A list of any length keeps only the rows in view as objects. Its owner sets
// virtualRowCount (the whole list) and rowHeight, keeps objects for rows virtualFirstRow
// onwards as the children of content, and reads back what the presenter writes every frame
// it draws the area: viewportHeight and scrollOffset (pixels from the top of the whole list).
// The presenter lays the content out as virtualRowCount rows of rowHeight, the existing
// children standing from virtualFirstRow on.
class ScrollView : public Component {
public:
    Property<ScreenObject*, Revision::Kind::Layout> content = nullptr;
    // 1 at the top, 0 at the bottom.
    Property<float> verticalNormalizedPosition = 1.0f;

    // -1: not virtual; every child of content is a row that exists.
    Property<int, Revision::Kind::Layout> virtualRowCount = -1;
    Property<float, Revision::Kind::Layout> rowHeight = 0.0f;
    Property<int, Revision::Kind::Layout> virtualFirstRow = 0;
    // Written by the presenter, for the owner; never drawn, so plain fields.
    float viewportHeight = 0.0f;
    float scrollOffset = 0.0f;

    // Asks the presenter to bring a row (index in the whole list) into view on its next
    // draw; it resets the request to -1 once done.
    Property<int> scrollToRow = -1;
};

}  // namespace Quenda::Platform
