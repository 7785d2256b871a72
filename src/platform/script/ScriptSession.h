// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "platform/controls/ToggleCustom.h"
#include "platform/runtime/Runtime.h"
#include "platform/script/ScriptDevice.h"
#include "platform/script/ScriptRect.h"
#include "platform/script/ScriptScreen.h"

namespace Quenda::Platform {

class ScreenObject;
class ScrollView;

// What every script command stands on: the frames at the script's own frame time, finding a
// control by its path, and reaching it as a person would (scrolled into view, not covered,
// enabled) before pressing it.
class ScriptSession {
public:
    // Empty when the command did what it says; else why not, in Spanish.
    using Failure = std::optional<std::string>;

    ScriptSession(Runtime& runtime, ScriptScreen& screen, ScriptDevice& device, float frameTime);

    Runtime& runtime() { return _runtime; }
    ScriptScreen& screen() { return _screen; }
    ScriptDevice& device() { return _device; }
    float frameTime() const { return _frameTime; }

    // One frame as the script runs it: the platform's events, then the runtime's frame.
    void Frame();
    void Frames(int count);

    // The object at path in the current screen, or the reason it cannot be named.
    ScreenObject* Resolve(const std::string& path, std::string& failure) const;
    // As Resolve, and a row of a virtual list that is not an object yet is brought into view
    // and drawn first.
    ScreenObject* ResolveRow(const std::string& path, std::string& failure);
    // The virtual list whose rows are the children of content, if any.
    const ScrollView* VirtualListOf(const ScreenObject& content) const;

    // Whether a control is enabled; none when object is no control.
    static std::optional<bool> Interactable(const ScreenObject& object);

    // Where object is drawn, within reach on the topmost layer, scrolled into view if needed.
    Failure Reach(const ScreenObject& object, const std::string& path, ScriptRect& drawn);
    // A press of the pointer on object (twice for a double click), and the frames it takes.
    Failure Click(const ScreenObject& object, const std::string& path, ToggleCustom::PressKind kind, bool twice);
    // A plain click at a drawn point, and the frames it takes.
    void PressAt(const ScriptRect& at);
    // Where a drop-down's option is drawn: the list is opened when closed and the option
    // brought into view.
    Failure ReachOption(const ScreenObject& dropdown, const std::string& path, int option, const std::string& word,
                        ScriptRect& drawn);

private:
    Runtime& _runtime;
    ScriptScreen& _screen;
    ScriptDevice& _device;
    float _frameTime;
};

}  // namespace Quenda::Platform
