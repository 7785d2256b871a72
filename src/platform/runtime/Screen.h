// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Quenda::Platform {

// The size of the window the screens are drawn in, as the presenter last set it (each frame,
// so Update sees the size of the frame drawn before); 0×0 while nothing draws.
class Screen {
public:
    Screen() = delete;
    static int width();
    static int height();
    static void SetSize(int width, int height);
};

}  // namespace Quenda::Platform
