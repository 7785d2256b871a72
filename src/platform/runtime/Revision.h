// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace Quenda::Platform {

// How many times the screens' objects have changed, for whoever shows them: one count for
// anything that is drawn and one for what the layout depends on (a layout change is a drawn
// change too). Controls count their own changes, as Property does for their fields and their
// setters do for the rest; the tree counts additions, destructions, moves and the active flag
// as layout changes. A value assigned that equals the one held counts nothing.
class Revision {
public:
    enum class Kind { Paint, Layout };

    static void Count(Kind kind) {
        ++_paint;
        if (kind == Kind::Layout) ++_layout;
    }
    static std::uint64_t paint() { return _paint; }
    static std::uint64_t layout() { return _layout; }

private:
    static inline std::uint64_t _paint = 0;
    static inline std::uint64_t _layout = 0;
};

}  // namespace Quenda::Platform
