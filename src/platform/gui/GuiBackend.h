// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/runtime/Key.h"

struct ImDrawData;

namespace Quenda::Platform {

// An image read back from the renderer: RGBA, 8 bits per channel, rows top to bottom.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Where the presenter's frames go: a window on the desktop or memory. The ImGui context exists
// before a backend is made and outlives it.
class GuiBackend {
public:
    GuiBackend() = default;
    GuiBackend(const GuiBackend&) = delete;
    GuiBackend& operator=(const GuiBackend&) = delete;
    virtual ~GuiBackend();

    // Each key the application reacts to, as it goes down or up, in the order typed.
    std::function<void(Key key, bool down, bool shift, bool alt)> onKey;
    // Text typed (UTF-8), as the platform composed it from the keys.
    std::function<void(const char* text)> onText;

    virtual bool windowed() const = 0;
    // Takes the platform's pending events (window, pointer, keys) into ImGui and onKey; a close
    // request quits the application. True when there was any.
    virtual bool PollEvents() = 0;
    // Sleeps until the platform has an event, one of the readable descriptors has something to
    // read, or milliseconds have passed.
    virtual void WaitForEvents(int milliseconds, const std::vector<int>& readable) = 0;
    // Prepares ImGui's frame: display size, frame time, the platform's pointer.
    virtual void NewFrame(float deltaSeconds) = 0;
    // Draws ImGui's output; the frame stays readable with ReadPixels until Present.
    virtual void Render(ImDrawData* drawData) = 0;
    virtual void Present() = 0;
    virtual bool ReadPixels(PixelImage& image) = 0;
    // Brings the backend's other windows up to what they show; every frame, drawn or not.
    virtual void UpdateOtherWindows() {}
};

}  // namespace Quenda::Platform
