#pragma once

namespace Quenda::Platform {

// Keys the application reacts to. Escape is also the phone's back button.
enum class Key { Escape, Return, Backspace, Tab, Space, Delete, Up, Down, Left, Right, PageUp, PageDown, Count };

}  // namespace Quenda::Platform
