// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/runtime/Application.h"

#include <cstdlib>
#include <optional>

#ifndef QUENDA_VERSION
// Holds the process-wide quit flag, version and folder paths. Each path is worked out from the
// environment when first asked for, unless a setter has supplied it, and is then kept, so later
// changes to the environment have no effect.
#define QUENDA_VERSION "0.0.0"
#endif

namespace Quenda::Platform {

namespace {
bool g_quit = false;
std::optional<std::string> g_dataPath;
std::optional<std::string> g_cachePath;

// An empty variable counts as unset. XDG_DATA_HOME=/srv/data gives /srv/data/quenda; without it or
// HOME the result is ./.local/share/quenda, relative to the working directory.
std::string XdgFolder(const char* variable, const char* fallbackUnderHome) {
    const char* base = std::getenv(variable);
    if (base != nullptr && *base != '\0') return std::string(base) + "/quenda";
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : ".") + fallbackUnderHome + "/quenda";
}
}  // namespace

void Application::Quit() { g_quit = true; }
bool Application::quitRequested() { return g_quit; }

const std::string& Application::version() {
    static const std::string value = QUENDA_VERSION;
    return value;
}

bool Application::isWindows() { return false; }

const std::string& Application::persistentDataPath() {
    if (!g_dataPath) g_dataPath = XdgFolder("XDG_DATA_HOME", "/.local/share");
    return *g_dataPath;
}

void Application::SetPersistentDataPath(std::string path) { g_dataPath = std::move(path); }

const std::string& Application::temporaryCachePath() {
    if (!g_cachePath) g_cachePath = XdgFolder("XDG_CACHE_HOME", "/.cache");
    return *g_cachePath;
}

void Application::SetTemporaryCachePath(std::string path) { g_cachePath = std::move(path); }

// Clears the quit flag only; folder paths already set or computed remain.
void Application::ResetForTests() { g_quit = false; }

}  // namespace Quenda::Platform
