#pragma once

#include <deque>
#include <memory>

#include "platform/gui/Beeper.h"
#include "platform/gui/GuiBackend.h"
#include "platform/gui/SdlHandles.h"

namespace Quenda::Platform {

// The application's window: SDL2 with the SDL renderer, resizable, with sound.
class WindowBackend : public GuiBackend {
public:
    WindowBackend(int width, int height);
    ~WindowBackend() override;

    bool valid() const { return _renderer != nullptr && _platformBackend && _rendererBackend; }

    bool windowed() const override { return true; }
    void PollEvents() override;
    void NewFrame(float deltaSeconds) override;
    void Render(ImDrawData* drawData) override;
    void Present() override;
    bool ReadPixels(PixelImage& image) override;

private:
    void Handle(const SDL_Event& event);

    bool _video = false;
    SdlWindowPtr _window;
    SdlRendererPtr _renderer;
    std::unique_ptr<Beeper> _beeper;
    // ImGui 1.86 has no input queue: a press and release inside one frame would be lost, so
    // the events after such a release wait for the next frame.
    std::deque<SDL_Event> _deferred;
    bool _platformBackend = false;
    bool _rendererBackend = false;
};

}  // namespace Quenda::Platform
