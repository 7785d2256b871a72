// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/LayoutPass.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/controls/Button.h"
#include "platform/controls/Dropdown.h"
#include "platform/controls/Image.h"
#include "platform/controls/InputField.h"
#include "platform/controls/Label.h"
#include "platform/controls/RectBox.h"
#include "platform/controls/ScrollView.h"
#include "platform/controls/Slider.h"
#include "platform/controls/ToggleCustom.h"
#include "platform/gui/TextFit.h"
#include "platform/runtime/Revision.h"
#include "platform/runtime/ScreenObject.h"

namespace Quenda::Platform {

namespace {

// Room around a modal panel inside the window.
constexpr float kModalMargin = 24.0f;
// Checked only when an arrangement starts, so one pass may go past it; the fits are then dropped
// together before the next pass.
constexpr std::size_t kMaxRememberedFits = 20000;

const RectBox* BoxOf(const ScreenObject& object) { return object.GetComponent<RectBox>(); }

float FixedHeight(const ScreenObject& object) {
    const RectBox* box = BoxOf(object);
    return box != nullptr ? box->height.get() : 0.0f;
}

float FixedWidth(const ScreenObject& object) {
    const RectBox* box = BoxOf(object);
    return box != nullptr ? box->width.get() : 0.0f;
}

float Padding(const ScreenObject& object) {
    const RectBox* box = BoxOf(object);
    return box != nullptr ? box->padding.get() : 0.0f;
}

// Without a RectBox the gap is 4, unlike padding and the fixed sizes, which fall back to 0.
float Spacing(const ScreenObject& object) {
    const RectBox* box = BoxOf(object);
    return box != nullptr ? box->spacing.get() : 4.0f;
}

// Grid can only come from a RectBox, so code in a grid branch may use BoxOf(object) without a null
// check.
RectBox::Direction DirectionOf(const ScreenObject& object) {
    const RectBox* box = BoxOf(object);
    return box != nullptr ? box->direction.get() : RectBox::Direction::Vertical;
}

// A negative virtualRowCount marks an ordinary scroll view; 0 is a virtual list that happens to be
// empty.
const ScrollView* VirtualList(const ScreenObject& object) {
    const auto* view = object.GetComponent<ScrollView>();
    return view != nullptr && view->virtualRowCount >= 0 ? view : nullptr;
}

bool IsCaptioned(const ScreenObject& object) {
    return object.GetComponent<Button>() != nullptr || object.GetComponent<ToggleCustom>() != nullptr;
}

// A font size of zero or less means the default of LayoutPass::FontSize.
float LabelSize(const Label& label) { return label.fontSize.get() > 0.0f ? label.fontSize.get() : LayoutPass::FontSize; }

// The width each child without a fixed width gets in a row: what the fixed ones and the gaps
// leave, shared equally.
float FlexibleShare(const std::vector<const ScreenObject*>& children, float width, float spacing) {
    float fixedWidths = 0.0f;
    int flexible = 0;
    for (const ScreenObject* child : children) {
        const float w = FixedWidth(*child);
        if (w > 0.0f) fixedWidths += w;
        else ++flexible;
    }
    // The children must not be empty, since size() - 1 would wrap around; both callers return
    // early in that case. With width 300, spacing 10 and one child of 100 beside two flexible
    // ones, the gaps take 20 and each flexible child gets (300 - 100 - 20) / 2 = 90.
    const float gaps = spacing * static_cast<float>(children.size() - 1);
    return flexible > 0 ? std::max(0.0f, width - fixedWidths - gaps) / static_cast<float>(flexible) : 0.0f;
}

// The running hash is shifted into each step, so the order of the mixed values counts: a size and
// a width that trade places do not simply cancel out.
void Mix(std::uint64_t& hash, std::uint64_t value) {
    hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
}

// Hashes the bit pattern, while FitKey compares floats by value. The two agree because
// CaptionLines only builds keys with a positive size and a width of at least 1, so 0.0 and -0.0,
// equal but with different bits, do not occur.
void MixFloat(std::uint64_t& hash, float value) {
    std::uint32_t bits = 0;
    static_assert(sizeof bits == sizeof value);
    std::memcpy(&bits, &value, sizeof bits);
    Mix(hash, bits);
}

}  // namespace

bool LayoutPass::IsModal(const ScreenObject& object) {
    const RectBox* box = BoxOf(object);
    return box != nullptr && box->modal;
}

bool LayoutPass::IsScrollArea(const ScreenObject& object) {
    const RectBox* box = BoxOf(object);
    return (box != nullptr && box->scroll) || object.GetComponent<ScrollView>() != nullptr;
}

// Modal wins over footer: a box marked as both becomes a layer of its own and takes no room at its
// parent's bottom.
bool LayoutPass::IsFooter(const ScreenObject& object) {
    const RectBox* box = BoxOf(object);
    return box != nullptr && box->footer && !box->modal;
}

bool LayoutPass::IsFooterOf(const ScreenObject& parent, const ScreenObject& child) {
    // A panel's row of buttons stays in view however tall the panel is.
    return IsFooter(child) || (IsModal(parent) && !IsModal(child) && child.name() == PanelButtonsName);
}

// Looks at the object's own flag only. The measuring and placing loops skip a child that is not
// shown, and its whole subtree goes with it.
bool LayoutPass::IsShown(const ScreenObject& object) { return object.activeSelf() && !object.isDestroyQueued(); }

std::size_t LayoutPass::FitKeyHash::operator()(const FitKey& key) const {
    std::uint64_t hash = std::hash<std::string>()(key.text);
    MixFloat(hash, key.size);
    MixFloat(hash, key.width);
    Mix(hash, static_cast<std::uint64_t>(key.maxLines));
    return static_cast<std::size_t>(hash);
}

// The returned reference is to the member vector, so the next call that has to arrange again
// overwrites what the caller sees.
const std::vector<LayoutPass::Node>& LayoutPass::Arrange(const ScreenObject& root, float width, float height) {
    const std::uint64_t revision = Revision::layout();
    if (revision == _revision && &root == _root && width == _width && height == _height && !_nodes.empty())
        return _nodes;
    _revision = revision;
    _root = &root;
    _width = width;
    _height = height;
    ++_arrangeCount;
    _nodes.clear();
    _layerTops.clear();
    _pendingModals.clear();
    _index.clear();
    _filled.clear();
    // Fits outlive a revision because their key holds the text, size, width and line limit they
    // were made from. Clearing is done here, before this pass takes references into the map
    // through CaptionLines.
    if (_fits.size() > kMaxRememberedFits) _fits.clear();

    _layer = 0;
    // The screen is node 0 and layer 0, which the literal parent index 0 in the next call relies
    // on.
    _layerTops.push_back(AddNode(&root, {0.0f, 0.0f, width, height}, -1));
    const float padding = Padding(root);
    PlaceChildren(root, {padding, padding, std::max(padding, width - padding), std::max(padding, height - padding)},
                  0, true);
    // Placing a panel can queue the modal panels nested in it, so the vector may grow during this
    // loop. The index and the size read anew each round keep that valid, where iterators would not
    // be.
    for (std::size_t i = 0; i < _pendingModals.size(); ++i) PlaceModal(*_pendingModals[i], width, height);
    return _nodes;
}

int LayoutPass::Find(const ScreenObject& object) const {
    const auto it = _index.find(&object);
    return it == _index.end() ? -1 : it->second;
}

// A rect is relative to the nearest scrolling ancestor, so only scrolling ancestors add their
// corner; the others share the same coordinates. A node at x0 = 8 inside a scroll area at x0 = 100
// comes out at 108. The index must be that of an existing node.
LayoutPass::Rect LayoutPass::Unscrolled(int node) const {
    Rect rect = _nodes[static_cast<std::size_t>(node)].rect;
    for (int at = _nodes[static_cast<std::size_t>(node)].parent; at >= 0; at = _nodes[static_cast<std::size_t>(at)].parent) {
        const Node& ancestor = _nodes[static_cast<std::size_t>(at)];
        if (!ancestor.scroll) continue;
        rect.x0 += ancestor.rect.x0;
        rect.x1 += ancestor.rect.x0;
        rect.y0 += ancestor.rect.y0;
        rect.y1 += ancestor.rect.y0;
    }
    return rect;
}

// The new node may move the whole vector, so a Node reference must not be held across this call;
// callers keep the index and look the node up again. The layer is taken from _layer, which has to
// be set beforehand.
int LayoutPass::AddNode(const ScreenObject* object, Rect rect, int parent) {
    const int index = static_cast<int>(_nodes.size());
    Node node;
    node.object = object;
    node.rect = rect;
    node.parent = parent;
    node.layer = _layer;
    _nodes.push_back(std::move(node));
    if (parent >= 0) _nodes[static_cast<std::size_t>(parent)].children.push_back(index);
    // The scrolling body made by PlaceBody has no object and therefore cannot be reached through
    // Find.
    if (object != nullptr) _index[object] = index;
    return index;
}

int LayoutPass::CaptionLineLimit(const ScreenObject& object) const {
    const ScreenObject* parent = object.parent();
    // A row is one line tall: its texts are shortened, never wrapped.
    if (parent != nullptr && DirectionOf(*parent) == RectBox::Direction::Horizontal) return 1;
    // The limit depends on the parent's direction as well as on the object, so the same label gets
    // one line in a row and up to MaxLabelLines in a column or grid.
    return IsCaptioned(object) ? MaxCaptionLines : MaxLabelLines;
}

// The object must have a Label; both callers check that first. The returned lines live in _fits,
// where later insertions leave them in place, and size receives the font size at which they fit.
const std::vector<std::string>& LayoutPass::CaptionLines(const ScreenObject& object, float width, int maxLines,
                                                        float& size) {
    const auto* label = object.GetComponent<Label>();
    FitKey key{label->text, LabelSize(*label), std::max(1.0f, width), maxLines};
    auto it = _fits.find(key);
    if (it == _fits.end()) {
        TextFit::Result fit = TextFit::Shrinking(key.text, key.size, key.width, key.maxLines, _metrics);
        // The key is moved only now, after TextFit has finished reading its text.
        it = _fits.emplace(std::move(key), Fitted{std::move(fit.lines), fit.size}).first;
    }
    size = it->second.size;
    return it->second.lines;
}

// The height an object needs for itself, without its children. The order of the tests decides for
// objects with several components: a button with an Image is measured as a button, and a label
// with a registered drawer gets DrawerHeight.
float LayoutPass::OwnHeight(const ScreenObject& object, float width) {
    const auto* label = object.GetComponent<Label>();
    const bool captioned = IsCaptioned(object);
    float textHeight = 0.0f;
    if (label != nullptr && !label->text.empty()) {
        float size = 0.0f;
        const float room = captioned ? width - 2.0f * CaptionInset : width;
        const auto& lines = CaptionLines(object, room, CaptionLineLimit(object), size);
        textHeight = static_cast<float>(lines.size()) * size;
    }
    // Two lines at size 22 need 44 + 24 = 68, while one line needs 46 and is raised to
    // ControlHeight. FitCaption subtracts the same 24, and 6 for plain labels, so these amounts
    // must change together.
    if (captioned) return std::max(ControlHeight, textHeight + 24.0f);
    if (object.GetComponent<Dropdown>() != nullptr || object.GetComponent<InputField>() != nullptr ||
        object.GetComponent<Slider>() != nullptr)
        return ControlHeight;
    // The test is optional, and calling an empty std::function would throw.
    if (_hasDrawer) {
        for (const Component* component : object.GetComponents()) {
            if (_hasDrawer(*component)) return DrawerHeight;
        }
    }
    if (label != nullptr) return textHeight + 6.0f;
    if (object.GetComponent<Image>() != nullptr) return ImageHeight;
    return 0.0f;
}

// Takes the first height that applies: the one PlaceBody gave a fill child, then the fixed one,
// then the larger of the object's own height and its padded content. It recurses through
// ContentHeight and StackHeight, so a change here affects the whole subtree.
float LayoutPass::Measure(const ScreenObject& object, float width) {
    if (const auto filled = _filled.find(&object); filled != _filled.end()) return filled->second;
    const float fixed = FixedHeight(object);
    if (fixed > 0.0f) return fixed;
    const float padding = Padding(object);
    const float inner = std::max(0.0f, width - 2.0f * padding);
    const float content = ContentHeight(object, inner);
    // Padding counts only around real content. At width 200 with padding 10, children get 180, and
    // content of 100 makes the object 120 tall; with no content its own height stands unpadded.
    float height = std::max(OwnHeight(object, inner), content > 0.0f ? content + 2.0f * padding : 0.0f);
    // What exceeds the cap is reached by scrolling, as PlaceScrollContent keeps the full content
    // height in the node.
    if (IsScrollArea(object)) height = std::min(height, ScrollAreaHeight);
    return height;
}

// Must follow the same widths, gaps and row rules as Stack, because PlaceBody decides from this
// sum whether the children fit before Stack places them.
float LayoutPass::StackHeight(const ScreenObject& object, const std::vector<const ScreenObject*>& children,
                              float width) {
    if (children.empty()) return 0.0f;
    const float spacing = Spacing(object);
    const RectBox::Direction direction = DirectionOf(object);
    if (direction == RectBox::Direction::Horizontal) {
        const float share = FlexibleShare(children, width, spacing);
        float height = 0.0f;
        for (const ScreenObject* child : children) {
            const float w = FixedWidth(*child);
            // A row is as tall as its tallest child, each measured at the width Stack will give
            // it.
            height = std::max(height, Measure(*child, w > 0.0f ? w : share));
        }
        return height;
    }
    if (direction == RectBox::Direction::Grid) {
        // At least one column, otherwise the row loop below would not advance. With width 320,
        // spacing 10 and 3 columns a cell is (320 - 20) / 3 = 100 wide.
        const auto columns = static_cast<std::size_t>(std::max(1, BoxOf(object)->columns.get()));
        const float cell =
            std::max(0.0f, (width - spacing * static_cast<float>(columns - 1)) / static_cast<float>(columns));
        float height = 0.0f;
        for (std::size_t row = 0; row < children.size(); row += columns) {
            float rowHeight = 0.0f;
            for (std::size_t i = row; i < std::min(children.size(), row + columns); ++i)
                rowHeight = std::max(rowHeight, Measure(*children[i], cell));
            // The gap goes between rows, so the first row adds none.
            height += rowHeight + (row > 0 ? spacing : 0.0f);
        }
        return height;
    }
    float height = 0.0f;
    for (const ScreenObject* child : children) {
        const float fixedWidth = FixedWidth(*child);
        height += Measure(*child, fixedWidth > 0.0f ? std::min(fixedWidth, width) : width);
    }
    return height + spacing * static_cast<float>(children.size() - 1);
}

float LayoutPass::ContentHeight(const ScreenObject& object, float width) {
    // A virtual list is as tall as its row count says, whatever children exist: 1000 rows of 30
    // give 30000.
    if (const ScrollView* view = VirtualList(object))
        return static_cast<float>(std::max(0, view->virtualRowCount.get())) * std::max(0.0f, view->rowHeight.get());
    std::vector<const ScreenObject*> body;
    std::vector<const ScreenObject*> footers;
    for (int i = 0; i < object.childCount(); ++i) {
        const ScreenObject& child = object.GetChild(i);
        // Modal panels stand in layers of their own and add nothing to their parent's height.
        if (!IsShown(child) || IsModal(child)) continue;
        (IsFooterOf(object, child) ? footers : body).push_back(&child);
    }
    float height = StackHeight(object, body, width);
    // The first footer gets a gap only when there is something above it.
    for (const ScreenObject* footer : footers) height += Measure(*footer, width) + (height > 0.0f ? Spacing(object) : 0.0f);
    return height;
}

void LayoutPass::FitCaption(const ScreenObject& object, int node) {
    const auto* label = object.GetComponent<Label>();
    if (label == nullptr || label->text.empty()) return;
    const Rect rect = _nodes[static_cast<std::size_t>(node)].rect;
    const bool captioned = IsCaptioned(object);
    const float room = captioned ? rect.width() - 2.0f * CaptionInset : rect.width();
    const float size = LabelSize(*label);
    // As many lines as the rect holds (always one), up to the usual limit.
    const float usable = rect.height() - (captioned ? 24.0f : 6.0f);
    // The count assumes the smallest size TextFit may shrink to, so it is the most lines that
    // could fit. The added 0.01 keeps a quotient such as 1.9999 from losing a line to rounding.
    const int fitting = std::max(1, static_cast<int>(std::floor(usable / (size * TextFit::SmallestScale) + 0.01f)));
    int limit = std::min(CaptionLineLimit(object), fitting);
    float drawn = 0.0f;
    // This is a copy, so moving the lines into the node further down leaves the remembered fit
    // intact.
    std::vector<std::string> lines = CaptionLines(object, room, limit, drawn);
    // A smaller size may have let more lines in than the rect holds at that size.
    while (limit > 1 && static_cast<float>(lines.size()) * drawn > usable + 0.5f) {
        // With 50 usable, three lines drawn at 20 need 60, so the limit drops to 2 and the text is
        // fitted again. At a limit of 1 the loop ends whatever the height.
        --limit;
        lines = CaptionLines(object, room, limit, drawn);
    }
    Node& target = _nodes[static_cast<std::size_t>(node)];
    target.lines = std::move(lines);
    target.textSize = drawn;
}

// Adds the object and then its subtree, so a parent's index is lower than its children's. Inside a
// scroll area the children start from the area's own origin; otherwise they stay in the
// coordinates of rect.
int LayoutPass::Place(const ScreenObject& object, Rect rect, int parent) {
    const int node = AddNode(&object, rect, parent);
    FitCaption(object, node);
    if (IsScrollArea(object)) {
        _nodes[static_cast<std::size_t>(node)].scroll = true;
        PlaceScrollContent(object, node);
        return node;
    }
    const float padding = Padding(object);
    PlaceChildren(object,
                  {rect.x0 + padding, rect.y0 + padding, std::max(rect.x0 + padding, rect.x1 - padding),
                   std::max(rect.y0 + padding, rect.y1 - padding)},
                  node, false);
    return node;
}

void LayoutPass::PlaceScrollContent(const ScreenObject& object, int node) {
    const Rect area = _nodes[static_cast<std::size_t>(node)].rect;
    const float padding = Padding(object);
    float width = std::max(0.0f, area.width() - 2.0f * padding);
    if (const ScrollView* view = VirtualList(object)) {
        const float rowHeight = std::max(0.0f, view->rowHeight.get());
        const int count = std::max(0, view->virtualRowCount.get());
        const float rowsHeight = static_cast<float>(count) * rowHeight;
        // The scrollbar takes its width only when the rows overflow. Row heights are fixed, so the
        // narrower width needs no second measuring.
        if (rowsHeight + 2.0f * padding > area.height()) width = std::max(0.0f, width - ScrollbarWidth);
        // This reference is used up before AddNode below can move the nodes.
        Node& scroll = _nodes[static_cast<std::size_t>(node)];
        scroll.contentHeight = rowsHeight + 2.0f * padding;
        scroll.rowHeight = rowHeight;
        scroll.rowCount = count;
        const ScreenObject* content = view->content;
        int rowsParent = node;
        // A shown content object directly under the view gets a node as tall as all rows, and its
        // children are the rows. Otherwise the view's own children are.
        if (content != nullptr && content->parent() == &object && IsShown(*content))
            rowsParent = AddNode(content, {padding, padding, padding + width, padding + rowsHeight}, node);
        else
            content = &object;
        // The existing children stand for the rows from virtualFirstRow on. With first row 100,
        // row height 30 and padding 8, the first child is placed at 8 + 3000 = 3008. A hidden
        // child uses up no row number.
        int row = std::max(0, view->virtualFirstRow.get());
        for (int i = 0; i < content->childCount(); ++i) {
            const ScreenObject& child = content->GetChild(i);
            if (!IsShown(child) || IsModal(child)) continue;
            const float y = padding + static_cast<float>(row) * rowHeight;
            Place(child, {padding, y, padding + width, y + rowHeight}, rowsParent);
            ++row;
        }
        return;
    }
    float content = ContentHeight(object, width) + 2.0f * padding;
    if (content > area.height()) {
        width = std::max(0.0f, width - ScrollbarWidth);
        // Measured again because text may wrap into more lines at the narrower width.
        content = ContentHeight(object, width) + 2.0f * padding;
    }
    _nodes[static_cast<std::size_t>(node)].contentHeight = content;
    // The rectangle starts at the padding, not at the area's corner, since it is in content
    // coordinates. It spans the full content, so footers here end the content and scroll along
    // with it.
    PlaceChildren(object, {padding, padding, padding + width, std::max(padding, content - padding)}, node, false);
}

// With ownsArea, as for the screen and modal panels, the body may get a scrolling node even when
// there are no footers. Without it and without footers the children are simply stacked and cut off
// at the area's bottom.
void LayoutPass::PlaceChildren(const ScreenObject& object, Rect inner, int parent, bool ownsArea) {
    std::vector<const ScreenObject*> body;
    std::vector<const ScreenObject*> footers;
    for (int i = 0; i < object.childCount(); ++i) {
        const ScreenObject& child = object.GetChild(i);
        if (!IsShown(child)) continue;
        if (IsModal(child)) {
            // A panel already waiting is not queued twice, which would give it two layers.
            if (std::find(_pendingModals.begin(), _pendingModals.end(), &child) == _pendingModals.end())
                _pendingModals.push_back(&child);
            continue;
        }
        (IsFooterOf(object, child) ? footers : body).push_back(&child);
    }
    if (footers.empty() && !ownsArea) {
        Stack(object, body, inner, parent, true);
        return;
    }
    // Footers stand at the bottom of the area; the rest fills what is above them and scrolls
    // there when it does not fit.
    const float spacing = Spacing(object);
    const float width = inner.width();
    std::vector<float> heights;
    float footersHeight = 0.0f;
    for (const ScreenObject* footer : footers) {
        heights.push_back(Measure(*footer, width));
        footersHeight += heights.back() + spacing;
    }
    // footersHeight counts one gap per footer, and adding a gap back sets the last footer flush
    // with the bottom. In an area from 0 to 400 with spacing 10, footers of 50 and 30 sum to 100:
    // they start at 310 and 370, and the body ends at 300. Footers taller than the area start at
    // its top and leave the body no height.
    float y = std::max(inner.y0, inner.y1 - footersHeight + spacing);
    const float bodyBottom = footers.empty() ? inner.y1 : std::max(inner.y0, y - spacing);
    // The body is placed first, so the nodes (and the focus order) follow the tree's order.
    PlaceBody(object, body, {inner.x0, inner.y0, inner.x1, bodyBottom}, parent);
    for (std::size_t i = 0; i < footers.size(); ++i) {
        Place(*footers[i], {inner.x0, y, inner.x1, y + heights[i]}, parent);
        y += heights[i] + spacing;
    }
}

void LayoutPass::PlaceBody(const ScreenObject& object, const std::vector<const ScreenObject*>& body, Rect bodyRect,
                           int parent) {
    if (body.empty()) return;
    const float width = bodyRect.width();
    float needed = StackHeight(object, body, width);
    // A fill child takes the body's spare room, or gives up its own down to its minimum, so
    // that the body fits the window whenever it can.
    if (DirectionOf(object) == RectBox::Direction::Vertical) {
        // Only the first fill child is stretched or shrunk; later ones keep their measured height.
        const auto fill = std::find_if(body.begin(), body.end(), [](const ScreenObject* child) {
            const RectBox* box = BoxOf(*child);
            return box != nullptr && box->fill.get();
        });
        if (fill != body.end()) {
            // Has to be measured before the entry in _filled is written, because Measure returns
            // that entry from then on.
            const float natural = Measure(**fill, width);
            const float others = needed - natural;
            const float minimum = std::min(natural, BoxOf(**fill)->minHeight.get());
            // For a body of 500 that needs 620 with a natural fill height of 200, the others take
            // 420 and the fill child gets 80. A minHeight of 120 raises that to 120, the total
            // becomes 540, and the body scrolls. The minimum is capped at the natural height.
            _filled[*fill] = std::max(minimum, bodyRect.height() - others);
            needed = others + _filled[*fill];
        }
    }
    // Half a unit of slack keeps float rounding from turning a body that just fits into a
    // scrolling one.
    if (needed <= bodyRect.height() + 0.5f) {
        Stack(object, body, bodyRect, parent, true);
        return;
    }
    const int scroll = AddNode(nullptr, bodyRect, parent);
    const float contentWidth = std::max(0.0f, width - ScrollbarWidth);
    // The overflow is already known, so the scrollbar's width is always given up here and the
    // children are measured again in what remains. A fill child keeps the height stored above.
    const float content = StackHeight(object, body, contentWidth);
    _nodes[static_cast<std::size_t>(scroll)].scroll = true;
    _nodes[static_cast<std::size_t>(scroll)].contentHeight = content;
    // Nothing is clamped, since children below the visible part are reached by scrolling.
    Stack(object, body, {0.0f, 0.0f, contentWidth, content}, scroll, false);
}

void LayoutPass::Stack(const ScreenObject& object, const std::vector<const ScreenObject*>& children, Rect inner,
                       int parent, bool clamp) {
    if (children.empty()) return;
    const float spacing = Spacing(object);
    const float width = inner.width();
    const RectBox::Direction direction = DirectionOf(object);
    // Cuts a child's bottom at the area's bottom when clamping; the inner max keeps the limit from
    // lying above the top of the area.
    const auto bottom = [&](float y) { return clamp ? std::min(y, std::max(inner.y0, inner.y1)) : y; };

    if (direction == RectBox::Direction::Horizontal) {
        const float share = FlexibleShare(children, width, spacing);
        float x = inner.x0;
        for (const ScreenObject* child : children) {
            const float w = FixedWidth(*child) > 0.0f ? FixedWidth(*child) : share;
            const float fixed = FixedHeight(*child);
            // A child without a fixed height stretches over the whole row instead of being
            // measured.
            const float h = fixed > 0.0f ? fixed : inner.height();
            Place(*child, {x, inner.y0, x + w, bottom(inner.y0 + h)}, parent);
            x += w + spacing;
        }
        return;
    }
    if (direction == RectBox::Direction::Grid) {
        const auto columns = static_cast<std::size_t>(std::max(1, BoxOf(object)->columns.get()));
        const float cell =
            std::max(0.0f, (width - spacing * static_cast<float>(columns - 1)) / static_cast<float>(columns));
        float y = inner.y0;
        for (std::size_t row = 0; row < children.size(); row += columns) {
            const std::size_t end = std::min(children.size(), row + columns);
            float rowHeight = 0.0f;
            // The whole row is measured before its first cell is placed, so its cells share one
            // height.
            for (std::size_t i = row; i < end; ++i) rowHeight = std::max(rowHeight, Measure(*children[i], cell));
            for (std::size_t i = row; i < end; ++i) {
                const float x = inner.x0 + static_cast<float>(i - row) * (cell + spacing);
                Place(*children[i], {x, y, x + cell, bottom(y + rowHeight)}, parent);
            }
            y += rowHeight + spacing;
        }
        return;
    }
    float y = inner.y0;
    for (const ScreenObject* child : children) {
        const float fixedWidth = FixedWidth(*child);
        const float w = fixedWidth > 0.0f ? std::min(fixedWidth, width) : width;
        const float h = Measure(*child, w);
        // Past the bottom the clamp would put the lower edge above the upper one. With the area
        // ending at 100, a child at y = 120 gets zero height instead. The position still advances
        // by the full height.
        Place(*child, {inner.x0, y, inner.x0 + w, std::max(y, bottom(y + h))}, parent);
        y += h + spacing;
    }
}

void LayoutPass::PlaceModal(const ScreenObject& panel, float width, float height) {
    const float fixed = FixedWidth(panel);
    // An unfixed panel is 752 wide in a window of 800 and stops at ModalWidth in one of 1280. A
    // fixed width yields only when the window leaves less than 32 around it.
    const float w = std::max(0.0f, fixed > 0.0f ? std::min(fixed, width - 32.0f) : std::min(width - 48.0f, ModalWidth));
    const float h = std::min(Measure(panel, w), std::max(0.0f, height - 2.0f * kModalMargin));
    const float x = (width - w) * 0.5f;
    const float y = std::max(kModalMargin, (height - h) * 0.5f);
    // Taken before the panel's own top is added, so the first panel gets layer 1. It must be set
    // before AddNode, which stamps it on the panel and everything placed inside.
    _layer = static_cast<int>(_layerTops.size());
    // No parent, so the rect is in window coordinates wherever the panel sits in the tree.
    const int node = AddNode(&panel, {x, y, x + w, y + h}, -1);
    _layerTops.push_back(node);
    FitCaption(panel, node);
    const float padding = Padding(panel);
    // The panel owns its area, so its buttons stay at the bottom while a body that is too tall
    // scrolls above them.
    PlaceChildren(panel, {x + padding, y + padding, std::max(x + padding, x + w - padding), std::max(y + padding, y + h - padding)},
                  node, true);
}

}  // namespace Quenda::Platform
