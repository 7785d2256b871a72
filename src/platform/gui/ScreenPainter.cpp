// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/ScreenPainter.h"

#include <algorithm>
#include <cfloat>
#include <cstdio>

#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include "platform/controls/Button.h"
#include "platform/controls/Dropdown.h"
#include "platform/controls/Image.h"
#include "platform/controls/InputField.h"
#include "platform/controls/Label.h"
#include "platform/controls/RectBox.h"
#include "platform/controls/ScrollView.h"
#include "platform/controls/Slider.h"
#include "platform/controls/ToggleCustom.h"
#include "platform/gui/ColorConversion.h"
#include "platform/gui/FontMetrics.h"
#include "platform/gui/InputRouter.h"
#include "platform/gui/TextFit.h"
#include "platform/runtime/ScreenObject.h"

namespace Quenda::Platform {

namespace {

// Options and popups are above every layer of the screen.
constexpr int kPopupLayer = 1000;
// ImGui applies a scroll position set in one frame when the window next begins, so a reveal is
// planned again over several draws until nested areas have settled.
constexpr int kRevealFrames = 3;
constexpr ImU32 kFocusColour = IM_COL32(20, 90, 200, 255);

// Multiplies the three colour channels, capping each at 1, and leaves alpha alone: 0.45 at a
// factor of 0.82 gives 0.369.
ImVec4 Scaled(const Color& colour, float factor) {
    return {std::min(1.0f, colour.r * factor), std::min(1.0f, colour.g * factor), std::min(1.0f, colour.b * factor),
            colour.a};
}

ImVec2 At(ImVec2 offset, float x, float y) { return {offset.x + x, offset.y + y}; }

// Carries the state of one InputText call from DrawField to FieldCallback and back; it lives on
// the stack for that call alone.
struct FieldEdit {
    InputField* field = nullptr;
    std::string* accepted = nullptr;
    // Null unless a TypeInto request is waiting for this very field.
    const std::string* typed = nullptr;
    // The "always" event comes in each frame the field is active, so this keeps the text from
    // being put in twice. DrawField reads it afterwards to know that the request is done.
    bool didType = false;
};

// Handles two events: "always" puts in the waiting text of TypeInto, "edit" checks what the user
// has just typed. The std::string overload of InputText deals with buffer resizing itself and
// passes the other events on to here.
int FieldCallback(ImGuiInputTextCallbackData* data) {
    auto* edit = static_cast<FieldEdit*>(data->UserData);
    if (data->EventFlag == ImGuiInputTextFlags_CallbackAlways && edit->typed != nullptr && !edit->didType) {
        // DeleteChars and InsertChars keep the length, the cursor and the dirty flag right;
        // writing to Buf directly would leave all that to this code.
        data->DeleteChars(0, data->BufTextLen);
        const std::string typed = edit->field->Limited(*edit->typed);
        data->InsertChars(0, typed.c_str());
        edit->didType = true;
    } else if (data->EventFlag == ImGuiInputTextFlags_CallbackEdit) {
        // Typing past the limit, or what the content type refuses, leaves the text as it was.
        const std::string candidate(data->Buf, static_cast<std::size_t>(data->BufTextLen));
        if (edit->field->Accepts(candidate)) {
            *edit->accepted = candidate;
        } else {
            // The shortened text is put to Accepts again, because a text within the limit can
            // still be of a kind the field refuses.
            const std::string kept = edit->field->Accepts(edit->field->Limited(candidate))
                                         ? edit->field->Limited(candidate)
                                         : *edit->accepted;
            data->DeleteChars(0, data->BufTextLen);
            data->InsertChars(0, kept.c_str());
            *edit->accepted = kept;
        }
    }
    // ImGui gives the return value a meaning for the character filter event, which is not asked
    // for here.
    return 0;
}

}  // namespace

// All three arguments are kept as references and must outlive the painter. The registry must
// therefore not be a temporary, and drawers added to it later are found too.
ScreenPainter::ScreenPainter(InputRouter& router, const Drawers& drawers, const FontMetrics& fonts)
    : _router(router), _drawers(drawers), _fonts(fonts) {}

// Unlike the other records, the reasons have no second copy: Draw clears them and fills them in
// place, so a question asked during a draw sees a partial answer.
std::optional<DrawnRect> ScreenPainter::DrawnReason(const ScreenObject& button) const {
    const auto it = _reasons.find(&button);
    if (it == _reasons.end()) return std::nullopt;
    return it->second;
}

// Answers from the last finished draw. An object scrolled out of its area was skipped there and
// gives nothing, the same as one that is not on the screen.
std::optional<DrawnRect> ScreenPainter::Drawn(const ScreenObject& object) const {
    const auto it = _drawn.find(&object);
    if (it == _drawn.end()) return std::nullopt;
    return it->second;
}

// A list has an entry only if it was open in the last draw, so a closed list and an index out of
// range both give nothing.
std::optional<DrawnRect> ScreenPainter::DrawnOption(const ScreenObject& dropdown, int index) const {
    const auto it = _options.find(&dropdown);
    if (it == _options.end() || index < 0 || index >= static_cast<int>(it->second.size())) return std::nullopt;
    return it->second[static_cast<std::size_t>(index)];
}

// Keeps a bare pointer that the next draws dereference, so the object must live that long. A later
// call replaces the request and starts the count again.
void ScreenPainter::Reveal(const ScreenObject& object) {
    _revealObject = &object;
    _revealFrames = kRevealFrames;
}

// The request stands until another call replaces it, so it also works when the list opens some
// frames later.
void ScreenPainter::RevealOption(const ScreenObject& dropdown, int index) {
    _revealDropdown = &dropdown;
    _revealOption = index;
}

// Only stores the request, in a single slot. The text goes in once DrawField draws this input and
// ImGui has it active.
void ScreenPainter::TypeInto(const ScreenObject& input, std::string text) { _type = {&input, std::move(text)}; }

// Waits in a single slot until DrawSlider draws this slider while it can be used.
void ScreenPainter::SlideTo(const ScreenObject& slider, float value) { _slide = {&slider, value}; }

// Works out the scroll position of each scrolling ancestor and leaves it in _revealScroll, where
// DrawScroll picks it up in the same draw.
void ScreenPainter::PlanReveal(const ScreenObject& object) {
    const int found = _layout->Find(object);
    // An object that is not in the current layout has nothing to scroll.
    if (found < 0) return;
    const auto& nodes = _layout->nodes();
    // Each scrolling ancestor, innermost first, is moved so that the object shows: an outer
    // area aims at where the object stands once the areas inside it are scrolled, not at the
    // inner area as a whole (which may be taller than the outer view).
    LayoutPass::Rect target = nodes[static_cast<std::size_t>(found)].rect;
    for (int at = nodes[static_cast<std::size_t>(found)].parent; at >= 0; at = nodes[static_cast<std::size_t>(at)].parent) {
        const LayoutPass::Node& area = nodes[static_cast<std::size_t>(at)];
        if (!area.scroll) continue;
        const float viewport = area.rect.height();
        const float most = std::max(0.0f, area.contentHeight - viewport);
        // Leaves 30% of the spare height above the object. With a view of 400, content of 1000 and
        // an object from 700 to 740, that is 700 - 360 * 0.3 = 592, within the limit of 600.
        // Without the clamp, an object near either end would ask for a position past the content.
        const float scroll =
            std::clamp(target.y0 - std::max(0.0f, viewport - target.height()) * 0.3f, 0.0f, most);
        // Keyed by node index, which means something for this layout alone; that is why Draw
        // empties the map first.
        _revealScroll[at] = scroll;
        // Rectangles inside an area count from the top of its content, so the target is turned
        // into the coordinates of the area's own rectangle before the next ancestor is looked at.
        // With the area at 50, the object at 700 and a scroll of 592, the new top is 158.
        target.y0 = area.rect.y0 + target.y0 - scroll;
        target.y1 = area.rect.y0 + target.y1 - scroll;
    }
}

// Fills the "drawing" records while it goes through the layers and swaps them in at the end, so
// that questions asked halfway still get the whole previous frame. The layout is kept by pointer
// and must stay unchanged until the draw is over.
void ScreenPainter::Draw(const LayoutPass& layout) {
    _layout = &layout;
    // After the last swap these hold the records of an older frame, so they are emptied before
    // use.
    _drawing.clear();
    _reasons.clear();
    _optionsDrawing.clear();
    _openDrawing.clear();
    _shortenedDrawing.clear();
    _revealScroll.clear();
    _editingDrawing = nullptr;
    if (_revealObject != nullptr && _revealFrames > 0) PlanReveal(*_revealObject);
    // Planned second, so the focused object wins where both plans set the same area.
    if (const ScreenObject* focus = _router.TakeRevealFocus()) PlanReveal(*focus);

    for (int layer = 0; layer < static_cast<int>(layout.layerTops().size()); ++layer) DrawLayer(layer);

    _drawn.swap(_drawing);
    _options.swap(_optionsDrawing);
    _openDropdowns.swap(_openDrawing);
    _shortened.swap(_shortenedDrawing);
    _editingField = _editingDrawing;
    // The pointer is dropped on the last counted draw, so nothing dereferences it after that.
    if (_revealFrames > 0 && --_revealFrames == 0) _revealObject = nullptr;
}

// Gives each layer an ImGui window of its own over the whole work area. For a panel, that window's
// background is the dimming, and the panel itself is a white rectangle drawn on it.
void ScreenPainter::DrawLayer(int layer) {
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(viewport->WorkPos);
    ImGui::SetNextWindowSize(viewport->WorkSize);
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                             ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings |
                             ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse;
    const int top = _layout->layerTops()[static_cast<std::size_t>(layer)];
    const LayoutPass::Node& node = _layout->nodes()[static_cast<std::size_t>(top)];
    char id[48];
    if (layer == 0) {
        // Without this flag a click on the screen would raise its window above the panels.
        flags |= ImGuiWindowFlags_NoBringToFrontOnFocus;
        std::snprintf(id, sizeof id, "##pantalla");
    } else {
        // The object's address in the name gives each panel its own window, which ImGui finds
        // again in the next frame.
        std::snprintf(id, sizeof id, "##panel%p", static_cast<const void*>(node.object));
        // A panel that appears is brought above whatever was drawn before it.
        const ImGuiWindow* existing = ImGui::FindWindowByName(id);
        // WasActive is false when the window was not drawn in the last frame. Focus is asked for
        // only then, as asking in each frame would keep taking it from whatever the user opened
        // inside.
        if (existing == nullptr || !existing->WasActive) ImGui::SetNextWindowFocus();
        // Begin paints the background, so the colour has to be pushed before it.
        ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0.0f, 0.0f, 0.0f, 0.40f));
    }
    ImGui::Begin(id, nullptr, flags);
    // The layout counts from the corner of the work area, and this moves it to screen coordinates.
    const ImVec2 offset = viewport->WorkPos;
    if (layer > 0)
        ImGui::GetWindowDrawList()->AddRectFilled(At(offset, node.rect.x0, node.rect.y0),
                                                  At(offset, node.rect.x1, node.rect.y1),
                                                  IM_COL32(255, 255, 255, 255), 10.0f);
    // Outside a scroll area nothing is left out, hence the unlimited range.
    DrawNode(top, offset, -FLT_MAX, FLT_MAX);
    ImGui::End();
    if (layer > 0) ImGui::PopStyleColor();
}

// Notes the full rectangle and the part inside the current window's clip, so it must be called
// while the window that shows the object is current. An object wholly outside gets a minimum
// beyond its maximum: 120 to 140 against a clip ending at 100 leaves 120 to 100.
void ScreenPainter::Record(const ScreenObject& object, ImVec2 min, ImVec2 max, int layer) {
    const ImRect clip = ImGui::GetCurrentWindow()->InnerClipRect;
    DrawnRect rect;
    rect.min = min;
    rect.max = max;
    rect.visibleMin = {std::max(min.x, clip.Min.x), std::max(min.y, clip.Min.y)};
    rect.visibleMax = {std::min(max.x, clip.Max.x), std::min(max.y, clip.Max.y)};
    rect.layer = layer;
    _drawing[&object] = rect;
}

// Draws a node and then its children over it. The offset is where the node coordinates start on
// the screen; top and bottom are the visible range in those same coordinates.
void ScreenPainter::DrawNode(int index, ImVec2 offset, float top, float bottom) {
    const LayoutPass::Node& node = _layout->nodes()[static_cast<std::size_t>(index)];
    if (node.scroll) {
        // The area's children have their own origin and range, so DrawScroll takes over the whole
        // subtree.
        DrawScroll(index, offset);
        return;
    }
    const ImVec2 min = At(offset, node.rect.x0, node.rect.y0);
    const ImVec2 max = At(offset, node.rect.x1, node.rect.y1);
    if (node.object != nullptr) {
        const auto* box = node.object->GetComponent<RectBox>();
        if (box != nullptr && box->background.get().a > 0.0f)
            ImGui::GetWindowDrawList()->AddRectFilled(min, max, ToU32(box->background), 6.0f);
        Record(*node.object, min, max, node.layer);
        DrawControl(node, min, max);
    }
    // Only what reaches into the visible part of the scrolled content is drawn.
    for (const int child : node.children) {
        const LayoutPass::Rect rect = _layout->nodes()[static_cast<std::size_t>(child)].rect;
        // A skipped child takes its whole subtree with it, and none of them is recorded. One that
        // just touches the edge is still drawn.
        if (rect.y1 < top || rect.y0 > bottom) continue;
        DrawNode(child, offset, top, bottom);
    }
}

// Acts on ImGui's current window, so it must run after BeginChild. It handles two requests of the
// model: a changed position and a row to bring into view.
void ScreenPainter::Follow(const LayoutPass::Node& node, float viewport) {
    auto* view = node.object != nullptr ? node.object->GetComponent<ScrollView>() : nullptr;
    if (view == nullptr) return;
    // The model may move the list (to the newest row, say); the user's scrolling is written
    // back so the model always reads where the list stands.
    const auto written = _scrollWritten.find(view);
    // DrawScroll noted the exact value it wrote, so any difference, even a tiny one, means that
    // the model changed it. A view met for the first time also takes the model's value. 1 is the
    // top and 0 the bottom: 0.25 with a range of 800 scrolls to 600.
    if (written == _scrollWritten.end() || written->second != view->verticalNormalizedPosition)
        ImGui::SetScrollY((1.0f - view->verticalNormalizedPosition) * ImGui::GetScrollMaxY());
    if (view->scrollToRow < 0) return;
    float top = 0.0f;
    float bottom = 0.0f;
    bool known = false;
    // Rows of one height need no nodes of their own; their place is computed. With a padding of 8
    // and a height of 30, row 5 runs from 158 to 188.
    if (node.rowCount >= 0) {
        const float padding = node.object->GetComponent<RectBox>() != nullptr ? node.object->GetComponent<RectBox>()->padding.get() : 0.0f;
        top = padding + static_cast<float>(view->scrollToRow) * node.rowHeight;
        bottom = top + node.rowHeight;
        known = view->scrollToRow < node.rowCount;
    } else {
        // The rows are the shown children of the content.
        const int content = view->content != nullptr ? _layout->Find(*view->content) : -1;
        // Without content in the layout, the children of the area itself count as the rows.
        const LayoutPass::Node* holder = content >= 0 ? &_layout->nodes()[static_cast<std::size_t>(content)] : &node;
        if (view->scrollToRow < static_cast<int>(holder->children.size())) {
            const LayoutPass::Rect row =
                _layout->nodes()[static_cast<std::size_t>(holder->children[static_cast<std::size_t>(view->scrollToRow)])].rect;
            top = row.y0;
            bottom = row.y1;
            known = true;
        }
    }
    // Moves no further than needed, and not at all for a row already in view. A row from 300 to
    // 330 in a view of 200 at scroll 0 leads to 130, with its bottom on the lower edge.
    if (known) {
        const float scroll = ImGui::GetScrollY();
        if (bottom > scroll + viewport) ImGui::SetScrollY(bottom - viewport);
        else if (top < scroll) ImGui::SetScrollY(top);
    }
    // The request is spent even when the row does not exist, so it cannot take effect later on a
    // longer list.
    view->scrollToRow = -1;
}

void ScreenPainter::DrawScroll(int index, ImVec2 offset) {
    const LayoutPass::Node& node = _layout->nodes()[static_cast<std::size_t>(index)];
    const ImVec2 min = At(offset, node.rect.x0, node.rect.y0);
    const ImVec2 max = At(offset, node.rect.x1, node.rect.y1);
    // ImGui reads a child size of 0 as "the space that is left", so a collapsed area is given one
    // pixel instead.
    const ImVec2 size{std::max(1.0f, max.x - min.x), std::max(1.0f, max.y - min.y)};
    if (node.object != nullptr) {
        const auto* box = node.object->GetComponent<RectBox>();
        if (box != nullptr && box->background.get().a > 0.0f)
            ImGui::GetWindowDrawList()->AddRectFilled(min, max, ToU32(box->background), 6.0f);
        // Recorded before BeginChild, so the area is clipped by the window around it and not by
        // itself.
        Record(*node.object, min, max, node.layer);
    }
    // An area without an object borrows its parent's for the id, so it must have a parent. The two
    // child names below keep such an area apart from one that belongs to the object itself.
    const void* id = node.object != nullptr ? static_cast<const void*>(node.object)
                                            : static_cast<const void*>(_layout->nodes()[static_cast<std::size_t>(node.parent)].object);
    ImGui::PushID(id);
    ImGui::SetCursorScreenPos(min);
    ImGui::BeginChild(node.object != nullptr ? "##desplazable" : "##cuerpo", size, false);
    Follow(node, size.y);
    // Comes after Follow because the last position set in a frame is the one ImGui keeps, so a
    // reveal beats the model's wish.
    if (const auto reveal = _revealScroll.find(index); reveal != _revealScroll.end()) ImGui::SetScrollY(reveal->second);
    // Still the position of this frame, as one set just above takes hold at the next BeginChild.
    // Drawing, culling and the value written back therefore agree.
    const float scroll = ImGui::GetScrollY();
    const ImVec2 origin = ImGui::GetWindowPos();
    // Where the top of the content stands: with the window at 100 and a scroll of 250 it is -150,
    // so a row at 260 is drawn at 110.
    const ImVec2 content{origin.x, origin.y - scroll};
    for (const int child : node.children) {
        const LayoutPass::Rect rect = _layout->nodes()[static_cast<std::size_t>(child)].rect;
        if (rect.y1 < scroll || rect.y0 > scroll + size.y) continue;
        DrawNode(child, content, scroll, scroll + size.y);
    }
    // Skipped children leave no trace in ImGui, so the cursor is moved to the end of the content
    // to give the window its full scroll range.
    ImGui::SetCursorScreenPos({content.x, content.y + node.contentHeight});
    if (auto* view = node.object != nullptr ? node.object->GetComponent<ScrollView>() : nullptr) {
        const float range = ImGui::GetScrollMaxY();
        // Content that fits has no range to divide by and counts as being at the top. Otherwise a
        // scroll of 250 in a range of 1000 gives 0.75.
        view->verticalNormalizedPosition = range > 0.0f ? 1.0f - scroll / range : 1.0f;
        _scrollWritten[view] = view->verticalNormalizedPosition;
        view->viewportHeight = size.y;
        view->scrollOffset = scroll;
    }
    ImGui::EndChild();
    ImGui::PopID();
}

// Draws the lines the layout has already broken, one text size apart, with the block centred in
// height: two lines of 14 in a box of 40 start 6 down. A block that is too tall starts at the top
// and is cut off at the bottom.
void ScreenPainter::DrawLines(const LayoutPass::Node& node, ImU32 colour, ImVec2 min, ImVec2 max, bool centred) {
    if (node.lines.empty()) return;
    const float size = node.textSize;
    ImFont* font = _fonts.FontFor(size);
    const float block = static_cast<float>(node.lines.size()) * size;
    float y = min.y + std::max(0.0f, (max.y - min.y - block) * 0.5f);
    ImDrawList* list = ImGui::GetWindowDrawList();
    // Passing true intersects with the clip already in force, so text does not spill out of a
    // scroll area either.
    list->PushClipRect(min, max, true);
    for (const std::string& line : node.lines) {
        float x = min.x;
        if (centred) x += std::max(0.0f, (max.x - min.x - _fonts.Width(line, size)) * 0.5f);
        list->AddText(font, size, {x, y}, colour, line.c_str(), line.c_str() + line.size());
        y += size;
    }
    list->PopClipRect();
}

// The lambdas turn the common drawer signature into calls of the painter's private methods. Lookup
// is by exact type, so a class derived from one of these needs an entry of its own.
ScreenPainter::Drawers ScreenPainter::BuiltInDrawers() {
    using Node = LayoutPass::Node;
    const auto pressable = [](ScreenPainter& painter, Component&, const Node& node, ImVec2 min, ImVec2 max) {
        painter.DrawPressable(node, min, max);
    };
    const auto plain = [](ScreenPainter& painter, Component&, const Node& node, ImVec2 min, ImVec2 max) {
        painter.DrawPlain(node, min, max);
    };
    Drawers drawers;
    // Button and toggle share both rank and drawer, so it makes no difference which one an object
    // lists first. The same goes for image and label below.
    drawers[std::type_index(typeid(Button))] = {pressable, false, 0};
    drawers[std::type_index(typeid(ToggleCustom))] = {pressable, false, 0};
    drawers[std::type_index(typeid(Dropdown))] = {
        [](ScreenPainter& painter, Component& control, const Node&, ImVec2 min, ImVec2 max) {
            painter.DrawDropdown(control.gameObject(), min, max);
        },
        false, 1};
    drawers[std::type_index(typeid(InputField))] = {
        [](ScreenPainter& painter, Component& control, const Node&, ImVec2 min, ImVec2 max) {
            painter.DrawField(control.gameObject(), min, max);
        },
        false, 2};
    drawers[std::type_index(typeid(Slider))] = {
        [](ScreenPainter& painter, Component& control, const Node&, ImVec2 min, ImVec2 max) {
            painter.DrawSlider(control.gameObject(), min, max);
        },
        false, 3};
    drawers[std::type_index(typeid(Image))] = {plain, false, 4};
    drawers[std::type_index(typeid(Label))] = {plain, false, 4};
    return drawers;
}

// Finds the drawers for the object's components: those with an area run at once, and the one of
// lowest rank runs after the loop, on top of them.
void ScreenPainter::DrawControl(const LayoutPass::Node& node, ImVec2 min, ImVec2 max) {
    ScreenObject& object = const_cast<ScreenObject&>(*node.object);
    // The controls use fixed labels such as "##pulsar"; the object's address on the id stack is
    // what tells them apart.
    ImGui::PushID(&object);
    const Drawer* whole = nullptr;
    Component* wholeControl = nullptr;
    for (Component* component : object.GetComponents()) {
        const auto drawer = _drawers.find(std::type_index(typeid(*component)));
        if (drawer == _drawers.end()) continue;
        if (drawer->second.area) {
            // The comparison is strict, so of two controls with equal rank the first one stays.
            drawer->second.draw(*this, *component, node, min, max);
        } else if (whole == nullptr || drawer->second.rank < whole->rank) {
            whole = &drawer->second;
            wholeControl = component;
        }
    }
    if (whole != nullptr) whole->draw(*this, *wholeControl, node, min, max);
    if (_router.focused() == &object)
        ImGui::GetWindowDrawList()->AddRect({min.x - 2.0f, min.y - 2.0f}, {max.x + 2.0f, max.y + 2.0f}, kFocusColour,
                                            6.0f, 0, 3.0f);
    ImGui::PopID();
}

void ScreenPainter::DrawPressable(const LayoutPass::Node& node, ImVec2 min, ImVec2 max) {
    ScreenObject& object = const_cast<ScreenObject&>(*node.object);
    const ImVec2 size{max.x - min.x, max.y - min.y};
    auto* label = object.GetComponent<Label>();
    auto* image = object.GetComponent<Image>();
    auto* button = object.GetComponent<Button>();
    auto* toggle = object.GetComponent<ToggleCustom>();
    // The toggle is read without a check: this drawer is registered for buttons and toggles, so an
    // object without the one has the other.
    const bool enabled = button != nullptr ? button->interactable.get() : toggle->interactable();
    int colours = 0;
    // A toggle that is off shows its image's colour at 55% opacity, and one that is on without an
    // image gets a blue. With neither an image nor a toggle that is on, the style's own colours
    // stay and nothing is pushed.
    if (image != nullptr || (toggle != nullptr && toggle->isOn())) {
        const Color base = image != nullptr ? image->color.get() : Color{0.45f, 0.68f, 0.95f, 1.0f};
        const Color shown = toggle != nullptr && toggle->isOn() && image == nullptr ? base
                            : toggle != nullptr && !toggle->isOn() ? Color{base.r, base.g, base.b, base.a * 0.55f}
                                                                   : base;
        ImGui::PushStyleColor(ImGuiCol_Button, Scaled(shown, 1.0f));
        ImGui::PushStyleColor(ImGuiCol_ButtonHovered, Scaled(shown, 0.92f));
        ImGui::PushStyleColor(ImGuiCol_ButtonActive, Scaled(shown, 0.82f));
        colours = 3;
    }
    ImGui::BeginDisabled(!enabled);
    ImGui::SetCursorScreenPos(min);
    // ImGui sizes a button to its label when given 0, hence the minimum of one pixel.
    const bool pressed = ImGui::Button("##pulsar", {std::max(1.0f, size.x), std::max(1.0f, size.y)});
    // A press on a button that cannot be pressed still reaches it, so it can say why.
    const bool pressedDisabled = !enabled && button != nullptr &&
                                 ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled) &&
                                 ImGui::IsMouseClicked(ImGuiMouseButton_Left);
    // The children are drawn later on top of this button; without the overlap they could not take
    // the pointer from it.
    if (object.childCount() > 0) ImGui::SetItemAllowOverlap();
    // The button reports a press on release, when the router may be on another event, so the kind
    // and the double click are noted as the press begins. The test refers to the last item and
    // must stay ahead of any other.
    if (toggle != nullptr && ImGui::IsItemActivated()) {
        _armed = &object;
        _armedKind = static_cast<int>(_router.currentKind());
        _armedDouble = _router.currentDoubleClick();
    }
    // The text goes straight to the draw list, past ImGui's styling, so the dimming of a disabled
    // button has to be passed in as alpha. A button's caption is centred, a toggle's is not.
    if (label != nullptr)
        DrawLines(node, ToU32(label->color, ImGui::GetStyle().Alpha),
                  {min.x + LayoutPass::CaptionInset, min.y}, {max.x - LayoutPass::CaptionInset, max.y},
                  button != nullptr);
    ImGui::EndDisabled();
    ImGui::PopStyleColor(colours);
    if ((pressed || pressedDisabled) && button != nullptr) _router.ButtonPressed(*button);
    if (button != nullptr && button->reasonShown) DrawReason(object, button->disabledReason, min, max);
    if (pressed && toggle != nullptr) {
        // If the press did not begin on this toggle, the noted kind belongs to another one and a
        // plain single press is reported. The pointer is only compared.
        const bool same = _armed == &object;
        _router.TogglePressed(*toggle, same ? static_cast<InputRouter::PressKind>(_armedKind) : InputRouter::PressKind::Plain,
                              same && _armedDouble);
        _armed = nullptr;
    }
}

void ScreenPainter::DrawReason(const ScreenObject& object, const std::string& reason, ImVec2 min, ImVec2 max) {
    // Above everything, under the button (over it when there is no room below), inside the window.
    ImDrawList* list = ImGui::GetForegroundDrawList();
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    const ImVec2 text = ImGui::CalcTextSize(reason.c_str());
    const float pad = 4.0f;
    // Shifts the box left when it would run off the window: with a width of 800 and a text of 192,
    // a button at 700 gets its box at 600.
    const float left = std::clamp(min.x, 0.0f, std::max(0.0f, display.x - text.x - 2.0f * pad));
    // In a window 600 high, a button from 570 to 590 with a text of 13 would need 611, so the box
    // goes above it, at 547.
    const float top = max.y + text.y + 2.0f * pad <= display.y ? max.y + 2.0f : std::max(0.0f, min.y - text.y - 2.0f * pad - 2.0f);
    const ImVec2 boxMin(left, top);
    const ImVec2 boxMax(left + text.x + 2.0f * pad, top + text.y + 2.0f * pad);
    // The foreground list lies outside all windows, so the whole box counts as visible.
    _reasons[&object] = DrawnRect{boxMin, boxMax, boxMin, boxMax, 0};
    list->AddRectFilled(boxMin, boxMax, IM_COL32(40, 40, 44, 240), 3.0f);
    list->AddText(ImVec2(left + pad, top + pad), IM_COL32(255, 255, 255, 255), reason.c_str());
}

void ScreenPainter::DrawPlain(const LayoutPass::Node& node, ImVec2 min, ImVec2 max) {
    const ScreenObject& object = *node.object;
    const ImVec2 size{max.x - min.x, max.y - min.y};
    ImDrawList* list = ImGui::GetWindowDrawList();
    const auto* label = object.GetComponent<Label>();
    const auto* image = object.GetComponent<Image>();
    if (image != nullptr) {
        // A bar grows from the left, or from the bottom when it stands upright.
        const float fill = image->fillAmount();
        // A box of 200 by 20 filled to 0.25 shows 50 from the left; one of 20 by 200 whose bottom
        // is at 300 shows from 250 down.
        ImVec2 end = max;
        ImVec2 start = min;
        if (size.y > size.x) start.y = max.y - size.y * fill;
        else end.x = min.x + size.x * fill;
        if (fill > 0.0f) list->AddRectFilled(start, end, ToU32(image->color), 3.0f);
    }
    if (label != nullptr) DrawLines(node, ToU32(label->color), min, max, false);
}

void ScreenPainter::DrawDropdown(ScreenObject& object, ImVec2 min, ImVec2 max) {
    auto* dropdown = object.GetComponent<Dropdown>();
    const float width = max.x - min.x;
    // Long options are shortened to the list's width, never wrapped.
    const float room = std::max(1.0f, width - 2.0f * LayoutPass::CaptionInset - ImGui::GetFrameHeight());
    ImGui::BeginDisabled(!dropdown->interactable);
    ImGui::SetCursorScreenPos({min.x, min.y + std::max(0.0f, (max.y - min.y - LayoutPass::ControlHeight) * 0.5f)});
    ImGui::SetNextItemWidth(width);
    // A long choice is drawn smaller, down to the floor a label's word has, before it is shortened.
    const std::string choice = dropdown->captionText();
    float size = LayoutPass::FontSize;
    // Each round first tests the size chosen before it. The smallest size is not tested here;
    // Shorten deals with a text that is still too wide.
    for (const float scale : {0.87f, TextFit::SmallestScale}) {
        if (_fonts.Width(choice, size) <= room) break;
        size = LayoutPass::FontSize * scale;
    }
    const std::string caption = TextFit::Shorten(choice, size, room, _fonts);
    if (caption != choice) _shortenedDrawing.insert(&object);
    const bool smaller = size < LayoutPass::FontSize;
    // List and position are taken before BeginCombo, because afterwards the cursor has moved and
    // an open list makes its popup the current window.
    ImDrawList* frameList = ImGui::GetWindowDrawList();
    const ImVec2 frame = ImGui::GetCursorScreenPos();
    // The keys open the list as a click would.
    if (_router.TakeOpenList(object) && dropdown->interactable)
        ImGui::OpenPopupEx(ImHashStr("##ComboPopup", 0, ImGui::GetID("##opciones")));
    // The preview is drawn in the window's font size, so a smaller caption is left empty here and
    // drawn by hand.
    const bool open = ImGui::BeginCombo("##opciones", smaller ? "" : caption.c_str(), ImGuiComboFlags_HeightLarge);
    if (smaller) {
        const ImGuiStyle& style = ImGui::GetStyle();
        const float y = frame.y + (ImGui::GetFrameHeight() - size) * 0.5f;
        frameList->AddText(_fonts.FontFor(size), size, {frame.x + style.FramePadding.x, y},
                           ImGui::GetColorU32(ImGuiCol_Text), caption.c_str());
    }
    if (open) {
        const bool closing = _router.TakeCloseList(object);
        // A list being closed is still drawn to the end in this frame but no longer reported as
        // open.
        if (closing) ImGui::CloseCurrentPopup();
        else _openDrawing.insert(&object);
        // While the keys drive the list, the mark follows the router's highlighted option; the
        // chosen value changes only when an option is picked.
        const bool keyed = _router.keyOpenDropdown() == &object;
        const bool revealKeyed = _router.TakeRevealOption(object);
        auto& hits = _optionsDrawing[&object];
        const auto& options = dropdown->options();
        hits.assign(options.size(), std::nullopt);
        const ImRect clip = ImGui::GetCurrentWindow()->InnerClipRect;
        for (std::size_t i = 0; i < options.size(); ++i) {
            // Options may read the same, above all once shortened, so the index keeps their ids
            // apart.
            ImGui::PushID(static_cast<int>(i));
            const int index = static_cast<int>(i);
            const std::string text = TextFit::Shorten(options[i].text, LayoutPass::FontSize, room, _fonts);
            const bool marked = keyed ? index == _router.highlightedOption() : index == dropdown->value();
            // The action holds the index by value and the drop-down by pointer, so the control
            // must still exist when the router runs it.
            if (ImGui::Selectable(text.c_str(), marked))
                _router.Enqueue(*dropdown, [dropdown, index] { dropdown->Choose(index); });
            // Applies to the item just drawn, so it must come right after the Selectable; 0.5 puts
            // the option in the middle.
            if ((_revealDropdown == &object && _revealOption == index) || (revealKeyed && marked))
                ImGui::SetScrollHereY(0.5f);
            DrawnRect hit;
            hit.min = ImGui::GetItemRectMin();
            hit.max = ImGui::GetItemRectMax();
            hit.visibleMin = {std::max(hit.min.x, clip.Min.x), std::max(hit.min.y, clip.Min.y)};
            hit.visibleMax = {std::min(hit.max.x, clip.Max.x), std::min(hit.max.y, clip.Max.y)};
            hit.layer = kPopupLayer;
            hits[i] = hit;
            ImGui::PopID();
        }
        ImGui::EndCombo();
    }
    ImGui::EndDisabled();
}

void ScreenPainter::DrawField(ScreenObject& object, ImVec2 min, ImVec2 max) {
    auto* field = object.GetComponent<InputField>();
    ImGui::BeginDisabled(!field->interactable);
    ImGui::SetCursorScreenPos({min.x, min.y + std::max(0.0f, (max.y - min.y - LayoutPass::ControlHeight) * 0.5f)});
    ImGui::SetNextItemWidth(max.x - min.x);
    // Gives the keys to the next item, so no other control may come between this and the input.
    if (_router.TakeFieldActivation(object)) ImGui::SetKeyboardFocusHere();
    // ImGui edits this copy; the field itself changes only through the action queued below.
    std::string buffer = field->text();
    FieldEdit edit;
    edit.field = field;
    edit.accepted = &_fieldAccepted;
    const bool typing = _type.target == &object;
    if (typing) edit.typed = &_type.text;
    ImGuiInputTextFlags flags = ImGuiInputTextFlags_CallbackEdit;
    // The "always" event is asked for only while text is waiting, as nothing else uses it.
    if (typing) flags |= ImGuiInputTextFlags_CallbackAlways;
    if (field->contentType == InputField::ContentType::Password) flags |= ImGuiInputTextFlags_Password;
    if (ImGui::GetActiveID() != ImGui::GetID("##texto")) _fieldAccepted = field->text();
    // A field is as white as the panels it sits on: its frame shows where it is.
    ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 1.0f);
    ImGui::PushStyleColor(ImGuiCol_Border, ImVec4(0.55f, 0.55f, 0.55f, 1.0f));
    const bool changed =
        ImGui::InputTextWithHint("##texto", field->placeholder.c_str(), &buffer, flags, FieldCallback, &edit);
    ImGui::PopStyleColor();
    ImGui::PopStyleVar();
    if (ImGui::IsItemActive()) _editingDrawing = &object;
    // didType counts on its own, so typed text is reported even if ImGui sees no change. The
    // buffer is captured by value because it ends with this method.
    if (changed || edit.didType) _router.Enqueue(*field, [field, buffer] { field->Type(buffer); });
    // Cleared only once the text went in; until the field becomes active, the request waits for
    // the next frame.
    if (edit.didType) _type = {};
    // Queued after Type, so the final text is handed over ahead of the end of the edit.
    if (ImGui::IsItemDeactivatedAfterEdit()) _router.Enqueue(*field, [field] { field->EndEdit(); });
    ImGui::EndDisabled();
}

void ScreenPainter::DrawSlider(ScreenObject& object, ImVec2 min, ImVec2 max) {
    auto* slider = object.GetComponent<Slider>();
    ImGui::BeginDisabled(!slider->interactable);
    ImGui::SetCursorScreenPos({min.x, min.y + std::max(0.0f, (max.y - min.y - LayoutPass::ControlHeight) * 0.5f)});
    ImGui::SetNextItemWidth(max.x - min.x);
    bool changed = false;
    float value = slider->value();
    if (slider->wholeNumbers) {
        // The conversion drops the fraction, so 3.7 is shown as 3.
        int whole = static_cast<int>(value);
        changed = ImGui::SliderInt("##valor", &whole, static_cast<int>(slider->minValue), static_cast<int>(slider->maxValue));
        value = static_cast<float>(whole);
    } else {
        changed = ImGui::SliderFloat("##valor", &value, slider->minValue, slider->maxValue);
    }
    // Overrides what the pointer did in this frame. The value goes to SetValue as given, with
    // neither range nor whole numbers applied here, and a disabled slider keeps the request
    // waiting.
    if (_slide.target == &object && slider->interactable) {
        value = _slide.value;
        changed = true;
        _slide = {};
    }
    if (changed) _router.Enqueue(*slider, [slider, value] { slider->SetValue(value); });
    ImGui::EndDisabled();
}

}  // namespace Quenda::Platform
