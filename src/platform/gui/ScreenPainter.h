// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <imgui.h>

#include "platform/gui/DrawnRect.h"
#include "platform/gui/LayoutPass.h"

namespace Quenda::Platform {

class Component;
class FontMetrics;
class InputRouter;
class ScreenObject;

// Draws an arranged tree with Dear ImGui, layer by layer: the screen, then each modal panel
// over a dimmed window. Scroll areas are child windows that draw only the rows in view. It
// records where each object was drawn and reports presses to the input router.
class ScreenPainter {
public:
    // How the objects holding one control type are drawn, in the one registry of every type the
    // painter draws, its own and those registered through the presenter (the charts). A control
    // with an area of its own (a chart) is drawn beside whatever else its object holds; of the
    // others, the object's control of lowest rank draws it whole: a button or toggle draws the
    // object's label as its caption and its image as its colour, an image its label over it.
    struct Drawer {
        std::function<void(ScreenPainter& painter, Component& control, const LayoutPass::Node& node, ImVec2 min,
                           ImVec2 max)>
            draw;
        bool area = false;
        int rank = 0;
    };
    using Drawers = std::unordered_map<std::type_index, Drawer>;
    // The registry with the painter's own controls in it.
    static Drawers BuiltInDrawers();

    ScreenPainter(InputRouter& router, const Drawers& drawers, const FontMetrics& fonts);
    ScreenPainter(const ScreenPainter&) = delete;
    ScreenPainter& operator=(const ScreenPainter&) = delete;

    // Draws inside the current ImGui frame.
    void Draw(const LayoutPass& layout);

    std::optional<DrawnRect> Drawn(const ScreenObject& object) const;
    // Where the last frame showed the reason of a button pressed while it could not be.
    std::optional<DrawnRect> DrawnReason(const ScreenObject& button) const;
    std::optional<DrawnRect> DrawnOption(const ScreenObject& dropdown, int index) const;
    bool DropdownOpen(const ScreenObject& dropdown) const { return _openDropdowns.count(&dropdown) != 0; }
    // Whether the last frame showed the drop-down's choice shortened with "…".
    bool CaptionShortened(const ScreenObject& dropdown) const { return _shortened.count(&dropdown) != 0; }
    const ScreenObject* firstOpenDropdown() const { return _openDropdowns.empty() ? nullptr : *_openDropdowns.begin(); }
    // The text field that had the keys in the last frame, if any.
    const ScreenObject* editingField() const { return _editingField; }

    void Reveal(const ScreenObject& object);
    void RevealOption(const ScreenObject& dropdown, int index);
    void TypeInto(const ScreenObject& input, std::string text);
    void SlideTo(const ScreenObject& slider, float value);

private:
    struct PendingType {
        const ScreenObject* target = nullptr;
        std::string text;
    };
    struct PendingSlide {
        const ScreenObject* target = nullptr;
        float value = 0.0f;
    };

    void DrawLayer(int layer);
    void DrawNode(int index, ImVec2 offset, float top, float bottom);
    void DrawScroll(int index, ImVec2 offset);
    void DrawControl(const LayoutPass::Node& node, ImVec2 min, ImVec2 max);
    void DrawPressable(const LayoutPass::Node& node, ImVec2 min, ImVec2 max);
    void DrawPlain(const LayoutPass::Node& node, ImVec2 min, ImVec2 max);
    void DrawReason(const ScreenObject& object, const std::string& reason, ImVec2 min, ImVec2 max);
    void DrawLines(const LayoutPass::Node& node, ImU32 colour, ImVec2 min, ImVec2 max, bool centred);
    void DrawDropdown(ScreenObject& object, ImVec2 min, ImVec2 max);
    void DrawField(ScreenObject& object, ImVec2 min, ImVec2 max);
    void DrawSlider(ScreenObject& object, ImVec2 min, ImVec2 max);
    void Record(const ScreenObject& object, ImVec2 min, ImVec2 max, int layer);
    void PlanReveal(const ScreenObject& object);
    void Follow(const LayoutPass::Node& node, float viewport);

    InputRouter& _router;
    const Drawers& _drawers;
    const FontMetrics& _fonts;
    const LayoutPass* _layout = nullptr;

    std::unordered_map<const ScreenObject*, DrawnRect> _drawn;
    std::unordered_map<const ScreenObject*, DrawnRect> _drawing;
    std::unordered_map<const ScreenObject*, DrawnRect> _reasons;
    std::unordered_map<const ScreenObject*, std::vector<std::optional<DrawnRect>>> _options;
    std::unordered_map<const ScreenObject*, std::vector<std::optional<DrawnRect>>> _optionsDrawing;
    std::unordered_set<const ScreenObject*> _openDropdowns;
    std::unordered_set<const ScreenObject*> _openDrawing;
    std::unordered_set<const ScreenObject*> _shortened;
    std::unordered_set<const ScreenObject*> _shortenedDrawing;
    std::unordered_map<const void*, float> _scrollWritten;
    // Scroll positions to set, by scroll node, to bring a control into view.
    std::unordered_map<int, float> _revealScroll;
    const ScreenObject* _revealObject = nullptr;
    int _revealFrames = 0;
    const ScreenObject* _revealDropdown = nullptr;
    int _revealOption = -1;
    PendingType _type;
    PendingSlide _slide;
    std::string _fieldAccepted;
    const ScreenObject* _editingField = nullptr;
    const ScreenObject* _editingDrawing = nullptr;
    // The toggle a press started on, with the kind of that press.
    const ScreenObject* _armed = nullptr;
    int _armedKind = 0;
    bool _armedDouble = false;
};

}  // namespace Quenda::Platform
