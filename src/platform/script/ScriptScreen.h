// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "platform/controls/ToggleCustom.h"
#include "platform/runtime/Key.h"
#include "platform/script/ScriptRect.h"

namespace Quenda::Platform {

class ScreenObject;

// The drawn screen as a script meets it: what the last frame drew, and the pointer and keys a
// person would use. The presenter provides it; the script language needs nothing else of it.
class ScriptScreen {
public:
    virtual ~ScriptScreen() = default;

    // Takes the platform's events; called before every frame.
    virtual void PollEvents() = 0;

    virtual std::optional<ScriptRect> Drawn(const ScreenObject& object) const = 0;
    virtual std::optional<ScriptRect> DrawnOption(const ScreenObject& dropdown, int index) const = 0;
    // Layers drawn in the last frame (1 = only the screen).
    virtual int layerCount() const = 0;
    virtual bool DropdownOpen(const ScreenObject& dropdown) const = 0;

    virtual void QueueClick(float x, float y, ToggleCustom::PressKind kind, bool doubleClick) = 0;
    virtual void PressKey(Key key, bool shift) = 0;
    virtual void ReleaseKey(Key key) = 0;
    // Scroll areas bring object (or a drop-down's option; -1 for none) into view over the next frames.
    virtual void Reveal(const ScreenObject& object) = 0;
    virtual void RevealOption(const ScreenObject& dropdown, int index) = 0;
    // The focused field's text is replaced by text, as selecting all and typing would.
    virtual void TypeInto(const ScreenObject& input, std::string text) = 0;
    virtual void LeaveField() = 0;
    virtual void SlideTo(const ScreenObject& slider, float value) = 0;

    // The next frame is also written to path as PNG; true once written.
    virtual void CaptureNextFrame(std::string path) = 0;
    virtual std::optional<bool> captureResult() const = 0;
};

}  // namespace Quenda::Platform
