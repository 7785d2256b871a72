// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace Quenda::Platform {

// The running application's identity and its folders. Quit() only sets a flag; the main loop
// reads quitRequested() and ends after the current frame.
class Application {
public:
    static void Quit();
    static bool quitRequested();

    // The version given to the build (the project version).
    static const std::string& version();
    static bool isWindows();

    // Default: $XDG_DATA_HOME/quenda (or ~/.local/share/quenda); the app may move it.
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(std::string path);
    // Default: $XDG_CACHE_HOME/quenda (or ~/.cache/quenda).
    static const std::string& temporaryCachePath();
    static void SetTemporaryCachePath(std::string path);

    static void ResetForTests();
};

}  // namespace Quenda::Platform
