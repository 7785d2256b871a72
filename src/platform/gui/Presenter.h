// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>

#include <imgui.h>

#include "platform/controls/ToggleCustom.h"
#include "platform/gui/DrawnRect.h"
#include "platform/gui/FontMetrics.h"
#include "platform/gui/GuiBackend.h"
#include "platform/gui/InputRouter.h"
#include "platform/gui/LayoutPass.h"
#include "platform/gui/ScreenPainter.h"
#include "platform/runtime/Key.h"
#include "platform/runtime/Runtime.h"

struct ImFont;

namespace Quenda::Platform {

class Component;
class ScreenObject;

// Shows the runtime's current screen every frame (the runtime's draw step) in three rooms: the
// LayoutPass arranges the tree into rectangles, the ScreenPainter draws them with Dear ImGui,
// and the InputRouter turns the user's pointer and keys into the controls' own calls, queued
// and applied at the next input step. In a window, a frame in which nothing changed is not
// drawn, and the loop waits for events in between.
class Presenter {
public:
    // Unrasterised is headless with no pixels: every frame is laid out, painted into ImGui's
    // draw lists and checked as headless, but never rasterised, and cannot be read back.
    enum class Mode { Window, Headless, Unrasterised };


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
    // The window's loop: events, then a frame of real elapsed time, until the application quits;
    // while nothing changes it draws nothing and sleeps until an event, a line on the link, or
    // at the latest when the clock's timers (retries, long waits) are to be looked at again.
    void RunUntilQuit();

    // A control type with an area of its own in the layout (a chart), drawn there by draw; it
    // joins the painter's one registry, beside the built-in controls.
    template <class T>
    static void RegisterDrawer(std::function<void(T&, ImDrawList&, ImVec2, ImVec2)> draw) {
        Drawers()[std::type_index(typeid(T))] = {
            [draw](ScreenPainter&, Component& control, const LayoutPass::Node&, ImVec2 min, ImVec2 max) {
                draw(static_cast<T&>(control), *ImGui::GetWindowDrawList(), min, max);
            },
            true, 0};
    }

    // What the last frame drew of object; none when it was not drawn (hidden, scrolled out).
    std::optional<DrawnRect> Drawn(const ScreenObject& object) const { return _painter.Drawn(object); }
    std::optional<DrawnRect> DrawnReason(const ScreenObject& button) const { return _painter.DrawnReason(button); }
    std::optional<DrawnRect> DrawnOption(const ScreenObject& dropdown, int index) const {
        return _painter.DrawnOption(dropdown, index);
    }
    // Layers drawn in the last frame (1 = only the screen).
    int layerCount() const { return _layerCount; }
    bool DropdownOpen(const ScreenObject& dropdown) const { return _painter.DropdownOpen(dropdown); }
    bool CaptionShortened(const ScreenObject& dropdown) const { return _painter.CaptionShortened(dropdown); }
    const LayoutPass& layout() const { return _layout; }
    const ScreenObject* focused() const { return _router.focused(); }
    // Whether anything shown changed since the last frame drawn: a control's property, the
    // tree, the screen or the focus. A window draws no frame without such a change (or an
    // event, or a press under way); headless frames are drawn all the same.
    bool ChangedSinceDrawn() const;

    // Pointer actions as a person makes them, one step per frame: move and press, release.
    void QueueClick(ImVec2 position, ToggleCustom::PressKind kind = ToggleCustom::PressKind::Plain,
                    bool doubleClick = false);
    bool pointerBusy() const { return _router.pointerBusy(); }
    // A key goes down or up, as the keyboard would report it.
    void PressKey(Key key, bool shift = false, bool alt = false) { _router.KeyDown(key, shift, alt); }
    // Text typed outside any field (a letter on a focused drop-down).
    void TypeText(const std::string& text) { _router.TypeText(text); }
    bool keyOpen(const ScreenObject& dropdown) const { return _router.keyOpenDropdown() == &dropdown; }
    int highlightedOption() const { return _router.highlightedOption(); }
    void ReleaseKey(Key key) { _router.KeyUp(key); }
    // Asks the scroll areas holding object to bring it into view during the next frames.
    void Reveal(const ScreenObject& object) { _painter.Reveal(object); }
    void RevealOption(const ScreenObject& dropdown, int index) { _painter.RevealOption(dropdown, index); }
    // The focused input field's text is replaced by text, as selecting all and typing would.
    void TypeInto(const ScreenObject& input, std::string text) { _painter.TypeInto(input, std::move(text)); }
    // Leaves the focused input field (its edit ends).
    void LeaveField() { _router.RequestLeaveField(); }
    // Moves the slider to value, as dragging its handle would.
    void SlideTo(const ScreenObject& slider, float value) { _painter.SlideTo(slider, value); }

    // The next frame is also written to path as PNG; true once written.
    void CaptureNextFrame(std::string path);
    std::optional<bool> captureResult() const { return _captureResult; }
    // The last frame drawn, read back now (headless: the surface keeps it).
    bool ReadLastFrame(PixelImage& image);

private:
    static ScreenPainter::Drawers& Drawers();

    void SetupStyle();
    void DrawFrame();
    bool NeedsDrawing(std::uint64_t signature);
    std::uint64_t StateSignature() const;

    Runtime& _runtime;
    Mode _mode;
    std::unique_ptr<GuiBackend> _backend;
    ImGuiContext* _context = nullptr;
    ImVector<ImWchar> _glyphRanges;
    ImVector<ImWchar> _figureGlyphRanges;
    ImVector<ImWchar> _hugeGlyphRanges;
    FontMetrics _fonts;
    LayoutPass _layout;
    InputRouter _router;
    ScreenPainter _painter;
    int _drawId = 0;
    int _inputId = 0;
    int _layerCount = 1;
    ImVec2 _pointerPosition{-1.0f, -1.0f};
    std::optional<std::string> _capturePath;
    std::optional<bool> _captureResult;

    // What the last drawn frame showed, and how many frames are still drawn after a change
    // (ImGui settles hover and press states over a frame or two).
    std::uint64_t _shownSignature = 0;
    int _settleFrames = 0;
    bool _hadEvents = true;
    bool _drewLastFrame = true;
    float _undrawnSeconds = 0.0f;
    std::int64_t _drawnFrames = 0;
};

}  // namespace Quenda::Platform
