#pragma once

#include "platform/gui/GuiBackend.h"
#include "platform/gui/SdlHandles.h"

namespace Quenda::Platform {

// Draws into memory with SDL's software renderer on a surface; needs no display, plays no sound.
class HeadlessBackend : public GuiBackend {
public:
    HeadlessBackend(int width, int height);
    ~HeadlessBackend() override;

    bool valid() const { return _renderer != nullptr; }

    bool windowed() const override { return false; }
    bool PollEvents() override { return false; }
    void WaitForEvents(int) override {}
    void NewFrame(float deltaSeconds) override;
    void Render(ImDrawData* drawData) override;
    void Present() override {}
    bool ReadPixels(PixelImage& image) override;

private:
    SdlSurfacePtr _surface;
    SdlRendererPtr _renderer;
    bool _rendererBackend = false;
};

}  // namespace Quenda::Platform
