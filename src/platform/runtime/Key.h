// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Quenda::Platform {

// Keys the application reacts to. Escape is also the phone's back button.
// F1 shows the keys of the current screen.
enum class Key { Escape, Return, Backspace, Tab, Space, Delete, Up, Down, Left, Right, PageUp, PageDown, F1, Count };

}  // namespace Quenda::Platform
