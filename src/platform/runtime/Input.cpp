// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/runtime/Input.h"

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace Quenda::Platform {

namespace {
// Turns queued key events into the key state of one frame. PressKey and ReleaseKey append valid
// keys to an ordered queue; ApplyQueued replays it into the held, down and up tables, which the
// getters read. The tables are indexed by key value, so each access needs the range check in Valid
// first.
constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
std::array<bool, kKeys> g_held{};
std::array<bool, kKeys> g_down{};
std::array<bool, kKeys> g_up{};
std::vector<std::pair<Key, bool>> g_queue;

std::size_t Slot(Key key) { return static_cast<std::size_t>(key); }
bool Valid(Key key) { return Slot(key) < kKeys; }
}  // namespace

bool Input::GetKeyDown(Key key) { return Valid(key) && g_down[Slot(key)]; }
bool Input::GetKeyUp(Key key) { return Valid(key) && g_up[Slot(key)]; }
bool Input::GetKey(Key key) { return Valid(key) && g_held[Slot(key)]; }

void Input::PressKey(Key key) {
    if (Valid(key)) g_queue.emplace_back(key, true);
}

void Input::ReleaseKey(Key key) {
    if (Valid(key)) g_queue.emplace_back(key, false);
}

void Input::ApplyQueued() {
    g_down.fill(false);
    g_up.fill(false);
    // Order matters: a press and release of an unheld key in one step set both its down and up
    // flags and leave it not held.
    for (const auto& [key, pressed] : g_queue) {
        const std::size_t slot = Slot(key);
        // A repeated press of a held key (auto-repeat) is not a new key-down.
        if (pressed && !g_held[slot]) {
            g_held[slot] = true;
            g_down[slot] = true;
        } else if (!pressed && g_held[slot]) {
            g_held[slot] = false;
            g_up[slot] = true;
        }
    }
    g_queue.clear();
}

void Input::Reset() {
    g_held.fill(false);
    g_down.fill(false);
    g_up.fill(false);
    g_queue.clear();
}

}  // namespace Quenda::Platform
