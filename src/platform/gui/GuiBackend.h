#pragma once

#include <cstdint>
#include <vector>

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

    virtual bool windowed() const = 0;
    // Takes the platform's pending events (window, pointer, keys) into ImGui and the runtime's
    // input; a close request quits the application.
    virtual void PollEvents() = 0;
    // Prepares ImGui's frame: display size, frame time, the platform's pointer.
    virtual void NewFrame(float deltaSeconds) = 0;
    // Draws ImGui's output; the frame stays readable with ReadPixels until Present.
    virtual void Render(ImDrawData* drawData) = 0;
    virtual void Present() = 0;
    virtual bool ReadPixels(PixelImage& image) = 0;
};

}  // namespace Quenda::Platform
