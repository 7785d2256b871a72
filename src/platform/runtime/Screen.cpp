// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/runtime/Screen.h"

namespace Quenda::Platform {

namespace {
// Holds the window size in two process-wide integers that SetSize writes and width and height read
// back.
int g_width = 0;
int g_height = 0;
}  // namespace

int Screen::width() { return g_width; }

int Screen::height() { return g_height; }

void Screen::SetSize(int width, int height) {
    g_width = width;
    g_height = height;
}

}  // namespace Quenda::Platform
