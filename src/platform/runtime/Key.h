// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Quenda::Platform {

// Keys the application reacts to. Escape is also the phone's back button.
// F1 shows the keys of the current screen; F2 is left to the screens' own shortcuts.
enum class Key { Escape, Return, Backspace, Tab, Space, Delete, Up, Down, Left, Right, PageUp, PageDown, F1, F2, Count };

}  // namespace Quenda::Platform
