// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gui/TextMetrics.h"

namespace Quenda::Platform {

class Component;
class ScreenObject;

// Measures the screen tree and arranges it into rectangles, from the objects' RectBox: vertical
// and horizontal stacks, grids, fixed sizes, scroll areas (also lists kept only in view), footers
// kept at the bottom of their parent's area, and the modal panels as layers above the screen.
// It reads the tree and writes nothing; the result stays until the layout Revision (which
// the controls and the tree count themselves), the root or the window size change.
class LayoutPass {
public:
    struct Rect {
        float x0 = 0.0f;
        float y0 = 0.0f;
        float x1 = 0.0f;
        float y1 = 0.0f;
        float width() const { return x1 - x0; }
        float height() const { return y1 - y0; }
        bool operator==(const Rect&) const = default;
    };

    // One arranged object. A rect is in the coordinates of the content of the nearest scrolling
    // ancestor (for a layer's top, of the window).
    struct Node {
        // Null for the scrolling body that holds a screen's, panel's or footer holder's other
        // children above its footers.
        const ScreenObject* object = nullptr;
        Rect rect;
        int parent = -1;
        std::vector<int> children;
        int layer = 0;
        // Its children are in its own content coordinates and scroll inside rect.
        bool scroll = false;
        float contentHeight = 0.0f;
        // For a scroll area: the row height and count of a list kept only in view.
        float rowHeight = 0.0f;
        int rowCount = -1;
        // The caption as it fits the rect, and its size.
        std::vector<std::string> lines;
        float textSize = 0.0f;
    };

    static constexpr float FontSize = 22.0f;
    static constexpr float ControlHeight = 52.0f;
    static constexpr float ImageHeight = 24.0f;
    static constexpr float DrawerHeight = 240.0f;
    static constexpr float ScrollAreaHeight = 320.0f;
    static constexpr float ModalWidth = 760.0f;
    static constexpr float ScrollbarWidth = 14.0f;
    // Inside a button the caption keeps this far from the edges.
    static constexpr float CaptionInset = 14.0f;
    static constexpr int MaxLabelLines = 40;
    static constexpr int MaxCaptionLines = 3;

    // Whether a component is drawn by a registered drawer (such a control is DrawerHeight tall).
    using DrawerTest = std::function<bool(const Component&)>;

    explicit LayoutPass(const TextMetrics& metrics, DrawerTest hasDrawer = {})
        : _metrics(metrics), _hasDrawer(std::move(hasDrawer)) {}
    LayoutPass(const LayoutPass&) = delete;
    LayoutPass& operator=(const LayoutPass&) = delete;

    // Arranges root in a window of width × height. Nodes come in tree order, each layer's top
    // first; layerTops() names them (the screen, then each shown modal panel).
    const std::vector<Node>& Arrange(const ScreenObject& root, float width, float height);
    const std::vector<Node>& nodes() const { return _nodes; }
    const std::vector<int>& layerTops() const { return _layerTops; }
    // The node of object in the last arrangement, or -1.
    int Find(const ScreenObject& object) const;
    // The rect of node in window coordinates when no area scrolls.
    Rect Unscrolled(int node) const;
    // How many times the tree was arranged (not taken from the last result).
    int arrangeCount() const { return _arrangeCount; }

    // Whether the presenter treats object as a modal panel, a scroll area or a footer.
    static bool IsModal(const ScreenObject& object);
    static bool IsScrollArea(const ScreenObject& object);
    static bool IsFooter(const ScreenObject& object);
    // A footer of parent: marked so, or the "Botones" row of a modal panel.
    static bool IsFooterOf(const ScreenObject& parent, const ScreenObject& child);
    static constexpr const char* PanelButtonsName = "Botones";
    static bool IsShown(const ScreenObject& object);

private:
    float Measure(const ScreenObject& object, float width);
    float OwnHeight(const ScreenObject& object, float width);
    float ContentHeight(const ScreenObject& object, float width);
    float StackHeight(const ScreenObject& object, const std::vector<const ScreenObject*>& children, float width);
    int Place(const ScreenObject& object, Rect rect, int parent);
    void PlaceChildren(const ScreenObject& object, Rect inner, int parent, bool ownsArea);
    void PlaceBody(const ScreenObject& object, const std::vector<const ScreenObject*>& body, Rect bodyRect, int parent);
    void Stack(const ScreenObject& object, const std::vector<const ScreenObject*>& children, Rect inner, int parent,
               bool clamp);
    void PlaceScrollContent(const ScreenObject& object, int node);
    void PlaceModal(const ScreenObject& panel, float width, float height);
    int AddNode(const ScreenObject* object, Rect rect, int parent);
    void FitCaption(const ScreenObject& object, int node);
    const std::vector<std::string>& CaptionLines(const ScreenObject& object, float width, int maxLines,
                                                 float& size);
    int CaptionLineLimit(const ScreenObject& object) const;

    const TextMetrics& _metrics;
    DrawerTest _hasDrawer;
    std::vector<Node> _nodes;
    std::vector<int> _layerTops;
    std::vector<const ScreenObject*> _pendingModals;
    std::unordered_map<const ScreenObject*, int> _index;
    // Heights given to the bodies' fill children in this arrangement.
    std::unordered_map<const ScreenObject*, float> _filled;
    struct FitKey {
        std::string text;
        float size;
        float width;
        int maxLines;
        bool operator==(const FitKey&) const = default;
    };
    struct FitKeyHash {
        std::size_t operator()(const FitKey& key) const;
    };
    struct Fitted {
        std::vector<std::string> lines;
        float size = 0.0f;
    };
    std::unordered_map<FitKey, Fitted, FitKeyHash> _fits;
    std::uint64_t _revision = 0;
    const ScreenObject* _root = nullptr;
    float _width = -1.0f;
    float _height = -1.0f;
    int _layer = 0;
    int _arrangeCount = 0;
};

}  // namespace Quenda::Platform
