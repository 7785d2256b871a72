// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <deque>
#include <memory>

#include "platform/gui/Beeper.h"
#include "platform/gui/GuiBackend.h"
#include "platform/gui/LargeTextWindow.h"
#include "platform/gui/LinkWaker.h"
#include "platform/gui/SdlHandles.h"

namespace Quenda::Platform {

// The application's window: SDL2 with the SDL renderer, resizable, with sound; the host of
// SecondWindow (a LargeTextWindow beside it), and the loop's sleep on the link (LinkWaker).
class WindowBackend : public GuiBackend {
public:
    WindowBackend(int width, int height);
    ~WindowBackend() override;

    bool valid() const { return _renderer != nullptr && _platformBackend && _rendererBackend; }

    bool windowed() const override { return true; }
    bool PollEvents() override;
    void WaitForEvents(int milliseconds, const std::vector<int>& readable) override;
    void NewFrame(float deltaSeconds) override;
    void Render(ImDrawData* drawData) override;
    void Present() override;
    bool ReadPixels(PixelImage& image) override;
    void UpdateOtherWindows() override;

private:
    void Handle(const SDL_Event& event);

    bool _video = false;
    SdlWindowPtr _window;
    SdlRendererPtr _renderer;
    std::unique_ptr<Beeper> _beeper;
    std::unique_ptr<LargeTextWindow> _second;
    std::unique_ptr<LinkWaker> _waker;
    // ImGui 1.86 has no input queue: a key or button that changes twice inside one frame would
    // lose a change, and it reads typed characters before editing keys. So a frame takes events
    // in order until one would change a key or button a second time, or mix typed text with an
    // editing key; the rest wait for the next frame, in order.
    std::deque<SDL_Event> _deferred;
    bool _platformBackend = false;
    bool _rendererBackend = false;
};

}  // namespace Quenda::Platform
