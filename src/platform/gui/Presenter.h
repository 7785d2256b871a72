#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <imgui.h>

#include "platform/gui/GuiBackend.h"
#include "platform/runtime/Runtime.h"

struct ImFont;

namespace Quenda::Platform {

class Component;
class ScreenObject;

// Where a drawn object ended up this frame, in window pixels.
struct DrawnRect {
    ImVec2 min;
    ImVec2 max;
    // The part of the rect its window (or scroll area) lets the user reach.
    ImVec2 visibleMin;
    ImVec2 visibleMax;
    // 0 for the screen, 1.. for the modal panels drawn above it, in drawing order.
    int layer = 0;

    bool reachable() const { return visibleMax.x > visibleMin.x && visibleMax.y > visibleMin.y; }
    ImVec2 target() const { return {(visibleMin.x + visibleMax.x) * 0.5f, (visibleMin.y + visibleMax.y) * 0.5f}; }
};

// Draws the runtime's current screen with Dear ImGui every frame (the runtime's draw step) and
// turns the user's pointer and keys into the controls' own calls. What the drawing gathers is
// queued and applied at the next input step, so handlers never run while the tree is walked.
// Layout follows the objects' RectBox: vertical and horizontal stacks, grids, fixed heights,
// scroll areas (only rows inside the visible part are drawn) and modal panels above the rest.
class Presenter {
public:
    enum class Mode { Window, Headless };

    // What a control type needs to draw itself in its rect; registered per component type.
    using Drawer = std::function<void(Component& control, ImDrawList& drawList, ImVec2 min, ImVec2 max)>;

    // Null when the backend cannot start (no display for a window, for instance).
    static std::unique_ptr<Presenter> Create(Runtime& runtime, Mode mode, int width = 1024, int height = 720);
    // Only Create can name the key, so every presenter gets its backend there.
    class ConstructionKey {
        friend class Presenter;
        ConstructionKey() = default;
    };
    Presenter(ConstructionKey, Runtime& runtime, Mode mode);
    ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    Mode mode() const { return _mode; }
    // Takes the platform's events; call once before every Runtime::Frame.
    void PollEvents();
    // The window's loop: events, then a frame of real elapsed time, until the application quits.
    void RunUntilQuit();

    template <class T>
    static void RegisterDrawer(std::function<void(T&, ImDrawList&, ImVec2, ImVec2)> draw) {
        Drawers()[std::type_index(typeid(T))] = [draw](Component& control, ImDrawList& list, ImVec2 min, ImVec2 max) {
            draw(static_cast<T&>(control), list, min, max);
        };
    }

    // What the last frame drew of object; none when it was not drawn (hidden, scrolled out).
    std::optional<DrawnRect> Drawn(const ScreenObject& object) const;
    std::optional<DrawnRect> DrawnOption(const ScreenObject& dropdown, int index) const;
    // Layers drawn in the last frame (1 = only the screen).
    int layerCount() const { return _layerCount; }
    bool DropdownOpen(const ScreenObject& dropdown) const;

    // Pointer actions as a person makes them, one step per frame: move and press, release.
    void QueueClick(ImVec2 position);
    bool pointerBusy() const { return !_pointer.empty(); }
    // Asks the scroll areas holding object to bring it into view during the next frames.
    void Reveal(const ScreenObject& object);
    void RevealOption(const ScreenObject& dropdown, int index);
    // The focused input field's text is replaced by text, as selecting all and typing would.
    void TypeInto(const ScreenObject& input, std::string text);
    // Leaves the focused input field (its edit ends).
    void LeaveField();
    // Moves the slider to value, as dragging its handle would.
    void SlideTo(const ScreenObject& slider, float value);

    // The next frame is also written to path as PNG; true once written.
    void CaptureNextFrame(std::string path);
    std::optional<bool> captureResult() const { return _captureResult; }
    // The last frame drawn, read back now (headless: the surface keeps it).
    bool ReadLastFrame(PixelImage& image);

private:
    struct Layer;
    struct PendingType {
        const ScreenObject* target = nullptr;
        std::string text;
    };
    struct PendingSlide {
        const ScreenObject* target = nullptr;
        float value = 0.0f;
    };
    struct PointerStep {
        ImVec2 position;
        bool down = false;
    };

    static std::unordered_map<std::type_index, Drawer>& Drawers();

    void SetupStyle();
    void ApplyQueued();
    void DrawFrame();
    void DrawScreen(ScreenObject& root);
    void DrawModal(ScreenObject& panel, int layer);
    void DrawDevicePicker(int layer);

    float Measure(const ScreenObject& object, float width) const;
    float OwnHeight(const ScreenObject& object, float width) const;
    float ContentHeight(const ScreenObject& object, float width) const;
    void DrawObject(ScreenObject& object, ImVec2 min, ImVec2 max);
    void DrawControl(ScreenObject& object, ImVec2 min, ImVec2 max);
    void DrawChildren(ScreenObject& object, ImVec2 min, ImVec2 max);
    void DrawVertical(const std::vector<ScreenObject*>& children, float spacing, ImVec2 min, float width);
    void DrawScrollArea(ScreenObject& object, ImVec2 min, ImVec2 max);
    void DrawLabelText(const std::string& text, float size, ImU32 colour, ImVec2 min, ImVec2 max, bool centred);
    void Record(const ScreenObject& object, ImVec2 min, ImVec2 max);
    bool OnRevealPath(const ScreenObject& object) const;
    void Enqueue(const Component& target, std::function<void()> action);
    ImFont* FontFor(float size) const;

    Runtime& _runtime;
    Mode _mode;
    std::unique_ptr<GuiBackend> _backend;
    ImGuiContext* _context = nullptr;
    ImFont* _font = nullptr;
    ImFont* _largeFont = nullptr;
    ImVector<ImWchar> _glyphRanges;
    int _drawId = 0;
    int _inputId = 0;

    std::vector<std::function<void()>> _queued;
    std::unordered_map<const ScreenObject*, DrawnRect> _drawn;
    std::unordered_map<const ScreenObject*, DrawnRect> _drawing;
    std::unordered_map<const ScreenObject*, std::vector<std::optional<DrawnRect>>> _options;
    std::unordered_map<const ScreenObject*, std::vector<std::optional<DrawnRect>>> _optionsDrawing;
    std::unordered_set<const ScreenObject*> _openDropdowns;
    std::unordered_set<const ScreenObject*> _openDrawing;
    std::unordered_map<const void*, float> _scrollWritten;
    std::vector<ScreenObject*> _modals;
    int _layer = 0;
    int _layerCount = 1;

    std::deque<PointerStep> _pointer;
    ImVec2 _pointerPosition{-1.0f, -1.0f};
    std::vector<const ScreenObject*> _revealPath;
    int _revealFrames = 0;
    const ScreenObject* _revealDropdown = nullptr;
    int _revealOption = -1;
    PendingType _type;
    PendingSlide _slide;
    bool _leaveField = false;
    std::string _fieldAccepted;
    const ScreenObject* _fieldObject = nullptr;
    std::optional<std::string> _capturePath;
    std::optional<bool> _captureResult;
};

}  // namespace Quenda::Platform
