// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Quenda {

// The sizes of a list's jump rows for the window they are drawn in: every size of the row
// template times `scale`, the bars `barWidth` wide, a drop jump's contact figures on the flight
// line (`oneLine`) where the row is wide enough for both, and the power column shown or not.
struct JumpRowLayout {
    float scale = 1.0f;
    float barWidth = 0.0f;
    bool oneLine = false;
    bool potencia = false;

    bool operator==(const JumpRowLayout&) const = default;

    // A size of the template at this scale, in whole pixels, so rows and headings stack on
    // whole pixels and a row brought into view is never cut by a fraction.
    float Of(float size) const;

    // The scale read from the window's height: 1 up to 720 lines, 1.5 at 1080 lines, following the
    // height in between and above, as the large figure above the rows does.
    static float ScaleFor(int windowHeight);
    // The layout of rows `rowWidth` wide in a window `windowHeight` tall. The scale is held down
    // where the flight line would not fit the width at it.
    static JumpRowLayout For(float rowWidth, int windowHeight, bool withDelete, bool potencia);
};

}  // namespace Quenda
