// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/gui/GuiBackend.h"
#include "platform/gui/SdlHandles.h"

namespace Quenda::Platform {

// Draws into memory with SDL's software renderer on a surface; needs no display, plays no sound.
// Unrasterised, it keeps only the frame's size: ImGui still builds every draw list, which
// nothing turns into pixels (for fuzzing the screens, where the rasteriser is not under test).
class HeadlessBackend : public GuiBackend {
public:
    enum class Raster { On, Off };

    HeadlessBackend(int width, int height, Raster raster = Raster::On);
    ~HeadlessBackend() override;

    bool valid() const { return _raster == Raster::Off || _renderer != nullptr; }

    bool windowed() const override { return false; }
    bool PollEvents() override { return false; }
    void WaitForEvents(int, const std::vector<int>&) override {}
    void NewFrame(float deltaSeconds) override;
    void Render(ImDrawData* drawData) override;
    void Present() override {}
    bool ReadPixels(PixelImage& image) override;

private:
    Raster _raster;
    int _width;
    int _height;
    SdlSurfacePtr _surface;
    SdlRendererPtr _renderer;
    bool _rendererBackend = false;
};

}  // namespace Quenda::Platform
