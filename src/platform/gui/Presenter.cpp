#include "platform/gui/Presenter.h"

#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <filesystem>

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>
#include <SDL.h>

#include "platform/controls/BarChart.h"
#include "platform/controls/Button.h"
#include "platform/controls/Dropdown.h"
#include "platform/controls/Image.h"
#include "platform/controls/InputField.h"
#include "platform/controls/Label.h"
#include "platform/controls/RectBox.h"
#include "platform/controls/ScrollView.h"
#include "platform/controls/Slider.h"
#include "platform/controls/ToggleCustom.h"
#include "platform/gui/BarChartDrawer.h"
#include "platform/gui/LineChartDrawer.h"
#include "platform/gui/HeadlessBackend.h"
#include "platform/gui/PngFile.h"
#include "platform/gui/WindowBackend.h"
#include "platform/link/LinkAdapter.h"
#include "platform/log/Log.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Time.h"

namespace Quenda::Platform {

namespace {

constexpr float kFontSize = 22.0f;
constexpr float kLargeFontSize = 34.0f;
constexpr float kControlHeight = 52.0f;
constexpr float kImageHeight = 24.0f;
constexpr float kDrawerHeight = 240.0f;
constexpr float kScrollAreaHeight = 320.0f;
constexpr float kModalWidth = 760.0f;
// Options and popups are above every layer of the screen.
constexpr int kPopupLayer = 1000;

ImU32 ToU32(const Color& colour, float alpha = 1.0f) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(colour.r, colour.g, colour.b, colour.a * alpha));
}

ImVec4 Scaled(const Color& colour, float factor) {
    return {std::min(1.0f, colour.r * factor), std::min(1.0f, colour.g * factor), std::min(1.0f, colour.b * factor),
            colour.a};
}

bool IsScrollArea(const ScreenObject& object) {
    const auto* box = object.GetComponent<RectBox>();
    return (box != nullptr && box->scroll) || object.GetComponent<ScrollView>() != nullptr;
}

bool IsModal(const ScreenObject& object) {
    const auto* box = object.GetComponent<RectBox>();
    return box != nullptr && box->modal;
}

bool IsShown(const ScreenObject& object) { return object.activeSelf() && !object.isDestroyQueued(); }

// The children a stack lays out: shown, and not modal (modal panels are drawn above).
std::vector<ScreenObject*> StackChildren(const ScreenObject& object) {
    std::vector<ScreenObject*> children;
    children.reserve(static_cast<std::size_t>(object.childCount()));
    for (int i = 0; i < object.childCount(); ++i) {
        ScreenObject& child = object.GetChild(i);
        if (IsShown(child) && !IsModal(child)) children.push_back(&child);
    }
    return children;
}

float FixedHeight(const ScreenObject& object) {
    const auto* box = object.GetComponent<RectBox>();
    return box != nullptr ? box->height : 0.0f;
}

float FixedWidth(const ScreenObject& object) {
    const auto* box = object.GetComponent<RectBox>();
    return box != nullptr ? box->width : 0.0f;
}

// The width each child without a fixed width gets in a horizontal row: what the fixed ones
// and the gaps leave, shared equally.
float FlexibleShare(const std::vector<ScreenObject*>& children, float width, float spacing) {
    float fixedWidths = 0.0f;
    int flexible = 0;
    for (const ScreenObject* child : children) {
        const float w = FixedWidth(*child);
        if (w > 0.0f) fixedWidths += w;
        else ++flexible;
    }
    const float gaps = spacing * static_cast<float>(children.size() - 1);
    return flexible > 0 ? std::max(0.0f, width - fixedWidths - gaps) / static_cast<float>(flexible) : 0.0f;
}

struct FieldEdit {
    InputField* field = nullptr;
    std::string* accepted = nullptr;
    const std::string* typed = nullptr;
    bool didType = false;
};

int FieldCallback(ImGuiInputTextCallbackData* data) {
    auto* edit = static_cast<FieldEdit*>(data->UserData);
    if (data->EventFlag == ImGuiInputTextFlags_CallbackAlways && edit->typed != nullptr && !edit->didType) {
        data->DeleteChars(0, data->BufTextLen);
        data->InsertChars(0, edit->typed->c_str());
        edit->didType = true;
    } else if (data->EventFlag == ImGuiInputTextFlags_CallbackEdit) {
        // Typing that the field's content type refuses leaves the text as it was.
        const std::string candidate(data->Buf, static_cast<std::size_t>(data->BufTextLen));
        if (edit->field->Accepts(candidate)) {
            *edit->accepted = candidate;
        } else {
            data->DeleteChars(0, data->BufTextLen);
            data->InsertChars(0, edit->accepted->c_str());
        }
    }
    return 0;
}

}  // namespace

std::unordered_map<std::type_index, Presenter::Drawer>& Presenter::Drawers() {
    static std::unordered_map<std::type_index, Drawer> drawers;
    return drawers;
}

std::unique_ptr<Presenter> Presenter::Create(Runtime& runtime, Mode mode, int width, int height) {
    auto presenter = std::make_unique<Presenter>(ConstructionKey{}, runtime, mode);
    if (mode == Mode::Headless) {
        auto backend = std::make_unique<HeadlessBackend>(width, height);
        if (!backend->valid()) return nullptr;
        presenter->_backend = std::move(backend);
    } else {
        auto backend = std::make_unique<WindowBackend>(width, height);
        if (!backend->valid()) return nullptr;
        presenter->_backend = std::move(backend);
    }
    RegisterDrawer<BarChart>(DrawBarChart);
    RegisterDrawer<LineChart>(DrawLineChart);
    Presenter* raw = presenter.get();
    presenter->_drawId = runtime.onDraw.Add([raw] { raw->DrawFrame(); });
    presenter->_inputId = runtime.onInputStep.Add([raw] { raw->ApplyQueued(); });
    return presenter;
}

void Presenter::RunUntilQuit() {
    Uint64 last = SDL_GetPerformanceCounter();
    while (!Application::quitRequested()) {
        PollEvents();
        const Uint64 now = SDL_GetPerformanceCounter();
        const double elapsed = static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
        last = now;
        // Capped so that a stall does not jump the routines ahead.
        _runtime.Frame(std::clamp(static_cast<float>(elapsed), 1.0f / 240.0f, 0.1f));
    }
}

Presenter::Presenter(ConstructionKey, Runtime& runtime, Mode mode) : _runtime(runtime), _mode(mode) {
    IMGUI_CHECKVERSION();
    _context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;

    // The default ranges stop at U+00FF; the texts also use dashes, ellipsis, quotes, the euro,
    // the calendar's and the ranking's arrows, and athletes' names may need the Latin Extended
    // letters.
    static const ImWchar kLatinExtended[] = {0x0100, 0x024F, 0};
    ImFontGlyphRangesBuilder ranges;
    ranges.AddRanges(io.Fonts->GetGlyphRangesDefault());
    ranges.AddRanges(kLatinExtended);
    ranges.AddText("–—‘’“”…€•·−≥≤°‹›←→↑↓");
    ranges.BuildRanges(&_glyphRanges);
    if (std::filesystem::exists(QUENDA_FONT_FILE)) {
        _font = io.Fonts->AddFontFromFileTTF(QUENDA_FONT_FILE, kFontSize, nullptr, _glyphRanges.Data);
        _largeFont = io.Fonts->AddFontFromFileTTF(QUENDA_FONT_FILE, kLargeFontSize, nullptr, _glyphRanges.Data);
    }
    if (_font == nullptr) {
        Log::Warning(std::string("No se encuentra la fuente ") + QUENDA_FONT_FILE + "; se usa la de ImGui");
        _font = io.Fonts->AddFontDefault();
        _largeFont = _font;
    }
    SetupStyle();
}

Presenter::~Presenter() {
    _runtime.onDraw.Remove(_drawId);
    _runtime.onInputStep.Remove(_inputId);
    ImGui::SetCurrentContext(_context);
    _backend.reset();
    ImGui::DestroyContext(_context);
}

void Presenter::SetupStyle() {
    ImGui::StyleColorsLight();
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowPadding = ImVec2(0.0f, 0.0f);
    style.WindowBorderSize = 0.0f;
    style.WindowRounding = 0.0f;
    style.FramePadding = ImVec2(14.0f, 12.0f);
    style.ItemSpacing = ImVec2(10.0f, 10.0f);
    style.FrameRounding = 8.0f;
    style.PopupRounding = 8.0f;
    style.GrabMinSize = 28.0f;
    style.GrabRounding = 8.0f;
    style.ScrollbarSize = 22.0f;
    style.ScrollbarRounding = 8.0f;
    style.Colors[ImGuiCol_WindowBg] = ImVec4(0.96f, 0.96f, 0.97f, 1.0f);
    style.Colors[ImGuiCol_ChildBg] = ImVec4(0.0f, 0.0f, 0.0f, 0.0f);
    style.Colors[ImGuiCol_Button] = ImVec4(0.78f, 0.86f, 0.96f, 1.0f);
    style.Colors[ImGuiCol_ButtonHovered] = ImVec4(0.66f, 0.78f, 0.94f, 1.0f);
    style.Colors[ImGuiCol_ButtonActive] = ImVec4(0.52f, 0.68f, 0.90f, 1.0f);
    style.Colors[ImGuiCol_FrameBg] = ImVec4(1.0f, 1.0f, 1.0f, 1.0f);
    style.Colors[ImGuiCol_Border] = ImVec4(0.70f, 0.72f, 0.76f, 1.0f);
    style.FrameBorderSize = 1.0f;
}

void Presenter::PollEvents() { _backend->PollEvents(); }

std::optional<DrawnRect> Presenter::Drawn(const ScreenObject& object) const {
    const auto it = _drawn.find(&object);
    if (it == _drawn.end()) return std::nullopt;
    return it->second;
}

std::optional<DrawnRect> Presenter::DrawnOption(const ScreenObject& dropdown, int index) const {
    const auto it = _options.find(&dropdown);
    if (it == _options.end() || index < 0 || index >= static_cast<int>(it->second.size())) return std::nullopt;
    return it->second[static_cast<std::size_t>(index)];
}

bool Presenter::DropdownOpen(const ScreenObject& dropdown) const { return _openDropdowns.count(&dropdown) != 0; }

void Presenter::QueueClick(ImVec2 position) {
    _pointer.push_back({position, true});
    _pointer.push_back({position, false});
    // The finger leaves the screen, so nothing stays hovered in the next frames.
    _pointer.push_back({{-FLT_MAX, -FLT_MAX}, false});
}

void Presenter::Reveal(const ScreenObject& object) {
    _revealPath.clear();
    for (const ScreenObject* at = &object; at != nullptr; at = at->parent()) _revealPath.push_back(at);
    _revealFrames = 3;
}

void Presenter::RevealOption(const ScreenObject& dropdown, int index) {
    _revealDropdown = &dropdown;
    _revealOption = index;
}

void Presenter::TypeInto(const ScreenObject& input, std::string text) { _type = {&input, std::move(text)}; }

void Presenter::LeaveField() { _leaveField = true; }

void Presenter::SlideTo(const ScreenObject& slider, float value) { _slide = {&slider, value}; }

void Presenter::CaptureNextFrame(std::string path) {
    _capturePath = std::move(path);
    _captureResult.reset();
}

bool Presenter::ReadLastFrame(PixelImage& image) { return _backend->ReadPixels(image); }

void Presenter::Enqueue(const Component& target, std::function<void()> action) {
    _queued.push_back([token = target.lifetimeToken(), action = std::move(action)] {
        if (!token.expired()) action();
    });
}

void Presenter::ApplyQueued() {
    std::vector<std::function<void()>> queued;
    queued.swap(_queued);
    for (auto& action : queued) action();
}

ImFont* Presenter::FontFor(float size) const { return size >= 28.0f ? _largeFont : _font; }

bool Presenter::OnRevealPath(const ScreenObject& object) const {
    return _revealFrames > 0 && std::find(_revealPath.begin(), _revealPath.end(), &object) != _revealPath.end();
}

void Presenter::DrawFrame() {
    ImGui::SetCurrentContext(_context);
    _backend->NewFrame(Time::deltaTime());
    ImGuiIO& io = ImGui::GetIO();
    if (!_pointer.empty()) {
        const PointerStep step = _pointer.front();
        _pointer.pop_front();
        _pointerPosition = step.position;
        io.MousePos = step.position;
        io.MouseDown[0] = step.down;
    } else if (_mode == Mode::Headless) {
        io.MousePos = _pointerPosition;
        io.MouseDown[0] = false;
    }

    ImGui::NewFrame();
    if (_leaveField) {
        ImGui::ClearActiveID();
        _leaveField = false;
    }
    _drawing.clear();
    _optionsDrawing.clear();
    _openDrawing.clear();
    _modals.clear();
    _layer = 0;

    if (_runtime.currentScreenIndex() >= 0) DrawScreen(_runtime.root());
    int layer = 1;
    for (std::size_t i = 0; i < _modals.size(); ++i) DrawModal(*_modals[i], layer++);
    if (LinkAdapter::pickerVisible()) DrawDevicePicker(layer++);
    _layerCount = layer;

    ImGui::Render();
    _backend->Render(ImGui::GetDrawData());
    if (_capturePath) {
        PixelImage image;
        _captureResult = _backend->ReadPixels(image) && WritePng(*_capturePath, image);
        _capturePath.reset();
    }
    _backend->Present();

    _drawn.swap(_drawing);
    _options.swap(_optionsDrawing);
    _openDropdowns.swap(_openDrawing);
    if (_revealFrames > 0 && --_revealFrames == 0) _revealPath.clear();
}

void Presenter::DrawScreen(ScreenObject& root) {
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(viewport->WorkPos);
    ImGui::SetNextWindowSize(viewport->WorkSize);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoBringToFrontOnFocus;
    ImGui::Begin("##pantalla", nullptr, flags);
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    const float width = ImGui::GetContentRegionAvail().x;
    const float content = Measure(root, width);
    const float height = std::max(content, ImGui::GetContentRegionAvail().y);
    DrawObject(root, origin, {origin.x + width, origin.y + height});
    ImGui::SetCursorScreenPos({origin.x, origin.y + content});
    ImGui::End();
}

void Presenter::DrawModal(ScreenObject& panel, int layer) {
    _layer = layer;
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(viewport->WorkPos);
    ImGui::SetNextWindowSize(viewport->WorkSize);
    char id[48];
    std::snprintf(id, sizeof id, "##panel%p", static_cast<const void*>(&panel));
    // A panel that appears is brought above whatever was drawn before it.
    if (!ImGui::FindWindowByName(id) || !ImGui::FindWindowByName(id)->WasActive) ImGui::SetNextWindowFocus();
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0.0f, 0.0f, 0.0f, 0.40f));
    ImGui::Begin(id, nullptr,
                 ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings);
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    const ImVec2 avail = ImGui::GetContentRegionAvail();
    const float fixed = FixedWidth(panel);
    const float width = fixed > 0.0f ? std::min(fixed, avail.x - 32.0f) : std::min(avail.x - 48.0f, kModalWidth);
    const float height = Measure(panel, width);
    const float x = origin.x + (avail.x - width) * 0.5f;
    const float y = origin.y + std::max(24.0f, (avail.y - height) * 0.5f);
    ImGui::GetWindowDrawList()->AddRectFilled({x, y}, {x + width, y + height}, IM_COL32(255, 255, 255, 255), 10.0f);
    DrawObject(panel, {x, y}, {x + width, y + height});
    ImGui::SetCursorScreenPos({x, y + height + 24.0f});
    ImGui::End();
    ImGui::PopStyleColor();
    _layer = 0;
}

void Presenter::DrawDevicePicker(int layer) {
    _layer = layer;
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(viewport->WorkPos);
    ImGui::SetNextWindowSize(viewport->WorkSize);
    const char* id = "##selectorDispositivo";
    if (!ImGui::FindWindowByName(id) || !ImGui::FindWindowByName(id)->WasActive) ImGui::SetNextWindowFocus();
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0.0f, 0.0f, 0.0f, 0.40f));
    ImGui::Begin(id, nullptr,
                 ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings);
    const auto& entries = LinkAdapter::pickerEntries();
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    const ImVec2 avail = ImGui::GetContentRegionAvail();
    const float width = std::min(avail.x - 48.0f, 600.0f);
    const float rows = static_cast<float>(entries.size() + 2);
    const float height = rows * (kControlHeight + 10.0f) + 32.0f;
    const float x = origin.x + (avail.x - width) * 0.5f;
    float y = origin.y + std::max(24.0f, (avail.y - height) * 0.5f);
    ImDrawList* list = ImGui::GetWindowDrawList();
    list->AddRectFilled({x, y}, {x + width, y + height}, IM_COL32(255, 255, 255, 255), 10.0f);
    const float inner = width - 32.0f;
    y += 16.0f;
    DrawLabelText("Elegir dispositivo", kFontSize, IM_COL32(0, 0, 0, 255), {x + 16.0f, y},
                  {x + 16.0f + inner, y + kControlHeight}, false);
    y += kControlHeight + 10.0f;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        ImGui::PushID(static_cast<int>(i));
        ImGui::SetCursorScreenPos({x + 16.0f, y});
        if (ImGui::Button(entries[i].name.c_str(), {inner, kControlHeight}))
            _queued.push_back([i] { LinkAdapter::PickDevice(i); });
        ImGui::PopID();
        y += kControlHeight + 10.0f;
    }
    ImGui::SetCursorScreenPos({x + 16.0f, y});
    if (ImGui::Button("Cancelar", {inner, kControlHeight}))
        _queued.push_back([] { LinkAdapter::PickDevice(std::nullopt); });
    ImGui::End();
    ImGui::PopStyleColor();
    _layer = 0;
}

float Presenter::Measure(const ScreenObject& object, float width) const {
    const float fixed = FixedHeight(object);
    if (fixed > 0.0f) return fixed;
    const auto* box = object.GetComponent<RectBox>();
    const float padding = box != nullptr ? box->padding : 0.0f;
    const float inner = std::max(0.0f, width - 2.0f * padding);
    const float content = ContentHeight(object, inner);
    float height = std::max(OwnHeight(object, inner), content > 0.0f ? content + 2.0f * padding : 0.0f);
    if (IsScrollArea(object)) height = std::min(height, kScrollAreaHeight);
    return height;
}

float Presenter::OwnHeight(const ScreenObject& object, float width) const {
    const auto* label = object.GetComponent<Label>();
    const float textHeight =
        label != nullptr && !label->text.empty()
            ? FontFor(label->fontSize > 0.0f ? label->fontSize : kFontSize)
                  ->CalcTextSizeA(label->fontSize > 0.0f ? label->fontSize : kFontSize, FLT_MAX,
                                  std::max(1.0f, width - 28.0f), label->text.c_str())
                  .y
            : 0.0f;
    if (object.GetComponent<Button>() != nullptr || object.GetComponent<ToggleCustom>() != nullptr)
        return std::max(kControlHeight, textHeight + 24.0f);
    if (object.GetComponent<Dropdown>() != nullptr || object.GetComponent<InputField>() != nullptr ||
        object.GetComponent<Slider>() != nullptr)
        return kControlHeight;
    for (const Component* component : object.GetComponents()) {
        if (Drawers().count(std::type_index(typeid(*component))) != 0) return kDrawerHeight;
    }
    if (label != nullptr) return textHeight + 6.0f;
    if (object.GetComponent<Image>() != nullptr) return kImageHeight;
    return 0.0f;
}

float Presenter::ContentHeight(const ScreenObject& object, float width) const {
    const std::vector<ScreenObject*> children = StackChildren(object);
    if (children.empty()) return 0.0f;
    const auto* box = object.GetComponent<RectBox>();
    const float spacing = box != nullptr ? box->spacing : 4.0f;
    const RectBox::Direction direction = box != nullptr ? box->direction : RectBox::Direction::Vertical;
    if (direction == RectBox::Direction::Horizontal) {
        const float share = FlexibleShare(children, width, spacing);
        float height = 0.0f;
        for (const ScreenObject* child : children) {
            const float w = FixedWidth(*child);
            height = std::max(height, Measure(*child, w > 0.0f ? w : share));
        }
        return height;
    }
    if (direction == RectBox::Direction::Grid) {
        const int columns = std::max(1, box->columns);
        const float cell = std::max(0.0f, (width - spacing * static_cast<float>(columns - 1)) / static_cast<float>(columns));
        float height = 0.0f;
        for (std::size_t row = 0; row < children.size(); row += static_cast<std::size_t>(columns)) {
            float rowHeight = 0.0f;
            for (std::size_t i = row; i < std::min(children.size(), row + static_cast<std::size_t>(columns)); ++i)
                rowHeight = std::max(rowHeight, Measure(*children[i], cell));
            height += rowHeight + (row > 0 ? spacing : 0.0f);
        }
        return height;
    }
    float height = 0.0f;
    for (const ScreenObject* child : children) height += Measure(*child, width);
    return height + spacing * static_cast<float>(children.size() - 1);
}

void Presenter::Record(const ScreenObject& object, ImVec2 min, ImVec2 max) {
    const ImRect clip = ImGui::GetCurrentWindow()->InnerClipRect;
    DrawnRect rect;
    rect.min = min;
    rect.max = max;
    rect.visibleMin = {std::max(min.x, clip.Min.x), std::max(min.y, clip.Min.y)};
    rect.visibleMax = {std::min(max.x, clip.Max.x), std::min(max.y, clip.Max.y)};
    rect.layer = _layer;
    _drawing[&object] = rect;
}

void Presenter::DrawObject(ScreenObject& object, ImVec2 min, ImVec2 max) {
    const auto* box = object.GetComponent<RectBox>();
    if (box != nullptr && box->background.a > 0.0f)
        ImGui::GetWindowDrawList()->AddRectFilled(min, max, ToU32(box->background), 6.0f);
    Record(object, min, max);
    if (IsScrollArea(object)) {
        DrawScrollArea(object, min, max);
        return;
    }
    DrawControl(object, min, max);
    DrawChildren(object, min, max);
}

void Presenter::DrawLabelText(const std::string& text, float size, ImU32 colour, ImVec2 min, ImVec2 max, bool centred) {
    if (text.empty()) return;
    ImFont* font = FontFor(size);
    const float wrap = std::max(1.0f, max.x - min.x);
    const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, wrap, text.c_str());
    ImVec2 at = min;
    at.y += std::max(0.0f, (max.y - min.y - extent.y) * 0.5f);
    if (centred) at.x += std::max(0.0f, (max.x - min.x - extent.x) * 0.5f);
    ImGui::GetWindowDrawList()->AddText(font, size, at, colour, text.c_str(), nullptr, wrap);
}

void Presenter::DrawControl(ScreenObject& object, ImVec2 min, ImVec2 max) {
    ImDrawList* list = ImGui::GetWindowDrawList();
    const ImVec2 size{max.x - min.x, max.y - min.y};
    ImGui::PushID(&object);
    for (Component* component : object.GetComponents()) {
        const auto drawer = Drawers().find(std::type_index(typeid(*component)));
        if (drawer != Drawers().end()) drawer->second(*component, *list, min, max);
    }
    auto* label = object.GetComponent<Label>();
    auto* image = object.GetComponent<Image>();
    auto* button = object.GetComponent<Button>();
    auto* toggle = object.GetComponent<ToggleCustom>();
    const bool hasChildren = object.childCount() > 0;
    const float labelSize = label != nullptr && label->fontSize > 0.0f ? label->fontSize : kFontSize;

    if (button != nullptr || toggle != nullptr) {
        const bool enabled = button != nullptr ? button->interactable : toggle->interactable();
        int colours = 0;
        if (image != nullptr || (toggle != nullptr && toggle->isOn())) {
            const Color base = image != nullptr ? image->color : Color{0.45f, 0.68f, 0.95f, 1.0f};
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
        const bool pressed = ImGui::Button("##pulsar", size);
        if (hasChildren) ImGui::SetItemAllowOverlap();
        if (label != nullptr)
            DrawLabelText(label->text, labelSize, ToU32(label->color, ImGui::GetStyle().Alpha), {min.x + 14.0f, min.y},
                          {max.x - 14.0f, max.y}, button != nullptr);
        ImGui::EndDisabled();
        ImGui::PopStyleColor(colours);
        if (pressed && button != nullptr) Enqueue(*button, [button] { button->Click(); });
        if (pressed && toggle != nullptr) Enqueue(*toggle, [toggle] { toggle->Press(); });
    } else if (auto* dropdown = object.GetComponent<Dropdown>()) {
        ImGui::BeginDisabled(!dropdown->interactable);
        ImGui::SetCursorScreenPos(min);
        ImGui::SetNextItemWidth(size.x);
        const std::string caption = dropdown->captionText();
        if (ImGui::BeginCombo("##opciones", caption.c_str(), ImGuiComboFlags_HeightLarge)) {
            _openDrawing.insert(&object);
            auto& hits = _optionsDrawing[&object];
            const auto& options = dropdown->options();
            hits.assign(options.size(), std::nullopt);
            const ImRect clip = ImGui::GetCurrentWindow()->InnerClipRect;
            for (std::size_t i = 0; i < options.size(); ++i) {
                ImGui::PushID(static_cast<int>(i));
                const int index = static_cast<int>(i);
                if (ImGui::Selectable(options[i].text.c_str(), index == dropdown->value()))
                    Enqueue(*dropdown, [dropdown, index] { dropdown->Choose(index); });
                if (_revealDropdown == &object && _revealOption == index) ImGui::SetScrollHereY(0.5f);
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
    } else if (auto* field = object.GetComponent<InputField>()) {
        ImGui::BeginDisabled(!field->interactable);
        ImGui::SetCursorScreenPos({min.x, min.y + std::max(0.0f, (size.y - kControlHeight) * 0.5f)});
        ImGui::SetNextItemWidth(size.x);
        std::string buffer = field->text();
        FieldEdit edit;
        edit.field = field;
        edit.accepted = &_fieldAccepted;
        const bool typing = _type.target == &object;
        if (typing) edit.typed = &_type.text;
        ImGuiInputTextFlags flags = ImGuiInputTextFlags_CallbackEdit;
        if (typing) flags |= ImGuiInputTextFlags_CallbackAlways;
        if (ImGui::GetActiveID() != ImGui::GetID("##texto")) _fieldAccepted = field->text();
        const bool changed =
            ImGui::InputTextWithHint("##texto", field->placeholder.c_str(), &buffer, flags, FieldCallback, &edit);
        if (changed || edit.didType) Enqueue(*field, [field, buffer] { field->Type(buffer); });
        if (edit.didType) _type = {};
        if (ImGui::IsItemDeactivatedAfterEdit()) Enqueue(*field, [field] { field->EndEdit(); });
        ImGui::EndDisabled();
    } else if (auto* slider = object.GetComponent<Slider>()) {
        ImGui::BeginDisabled(!slider->interactable);
        ImGui::SetCursorScreenPos({min.x, min.y + std::max(0.0f, (size.y - kControlHeight) * 0.5f)});
        ImGui::SetNextItemWidth(size.x);
        bool changed = false;
        float value = slider->value();
        if (slider->wholeNumbers) {
            int whole = static_cast<int>(value);
            changed = ImGui::SliderInt("##valor", &whole, static_cast<int>(slider->minValue),
                                       static_cast<int>(slider->maxValue));
            value = static_cast<float>(whole);
        } else {
            changed = ImGui::SliderFloat("##valor", &value, slider->minValue, slider->maxValue);
        }
        if (_slide.target == &object && slider->interactable) {
            value = _slide.value;
            changed = true;
            _slide = {};
        }
        if (changed) Enqueue(*slider, [slider, value] { slider->SetValue(value); });
        ImGui::EndDisabled();
    } else {
        if (image != nullptr) {
            // A bar grows from the left, or from the bottom when it stands upright.
            const float fill = image->fillAmount();
            ImVec2 end = max;
            ImVec2 start = min;
            if (size.y > size.x) start.y = max.y - size.y * fill;
            else end.x = min.x + size.x * fill;
            if (fill > 0.0f) list->AddRectFilled(start, end, ToU32(image->color), 3.0f);
        }
        if (label != nullptr)
            DrawLabelText(label->text, labelSize, ToU32(label->color), min, max, false);
    }
    ImGui::PopID();
}

void Presenter::DrawChildren(ScreenObject& object, ImVec2 min, ImVec2 max) {
    if (object.childCount() == 0) return;
    for (int i = 0; i < object.childCount(); ++i) {
        ScreenObject& child = object.GetChild(i);
        if (IsShown(child) && IsModal(child)) _modals.push_back(&child);
    }
    const std::vector<ScreenObject*> children = StackChildren(object);
    if (children.empty()) return;
    const auto* box = object.GetComponent<RectBox>();
    const float padding = box != nullptr ? box->padding : 0.0f;
    const float spacing = box != nullptr ? box->spacing : 4.0f;
    const ImVec2 innerMin{min.x + padding, min.y + padding};
    const ImVec2 innerMax{std::max(innerMin.x, max.x - padding), std::max(innerMin.y, max.y - padding)};
    const float width = innerMax.x - innerMin.x;
    const RectBox::Direction direction = box != nullptr ? box->direction : RectBox::Direction::Vertical;

    if (direction == RectBox::Direction::Horizontal) {
        const float share = FlexibleShare(children, width, spacing);
        float x = innerMin.x;
        for (ScreenObject* child : children) {
            const float w = FixedWidth(*child) > 0.0f ? FixedWidth(*child) : share;
            const float fixed = FixedHeight(*child);
            const float h = fixed > 0.0f ? fixed : innerMax.y - innerMin.y;
            DrawObject(*child, {x, innerMin.y}, {x + w, innerMin.y + h});
            x += w + spacing;
        }
        return;
    }
    if (direction == RectBox::Direction::Grid) {
        const int columns = std::max(1, box->columns);
        const float cell = std::max(0.0f, (width - spacing * static_cast<float>(columns - 1)) / static_cast<float>(columns));
        float y = innerMin.y;
        for (std::size_t row = 0; row < children.size(); row += static_cast<std::size_t>(columns)) {
            const std::size_t end = std::min(children.size(), row + static_cast<std::size_t>(columns));
            float rowHeight = 0.0f;
            for (std::size_t i = row; i < end; ++i) rowHeight = std::max(rowHeight, Measure(*children[i], cell));
            for (std::size_t i = row; i < end; ++i) {
                const float x = innerMin.x + static_cast<float>(i - row) * (cell + spacing);
                DrawObject(*children[i], {x, y}, {x + cell, y + rowHeight});
            }
            y += rowHeight + spacing;
        }
        return;
    }
    DrawVertical(children, spacing, innerMin, width);
}

void Presenter::DrawVertical(const std::vector<ScreenObject*>& children, float spacing, ImVec2 min, float width) {
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    const ImRect clip = window->InnerClipRect;
    const float first = FixedHeight(*children.front());
    const bool uniform = first > 0.0f && std::all_of(children.begin(), children.end(), [first](const ScreenObject* c) {
        return FixedHeight(*c) == first && FixedWidth(*c) <= 0.0f;
    });

    if (uniform) {
        // Rows of one height: the clipper visits only those in view, however long the list.
        const float stride = first + spacing;
        const int count = static_cast<int>(children.size());
        for (int i = 0; i < count && _revealFrames > 0; ++i) {
            if (OnRevealPath(*children[static_cast<std::size_t>(i)]))
                ImGui::SetScrollFromPosY(min.y + static_cast<float>(i) * stride - window->Pos.y, 0.3f);
        }
        ImGui::SetCursorScreenPos(min);
        ImGuiListClipper clipper;
        clipper.Begin(count, stride);
        while (clipper.Step()) {
            for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i) {
                const float y = min.y + static_cast<float>(i) * stride;
                DrawObject(*children[static_cast<std::size_t>(i)], {min.x, y}, {min.x + width, y + first});
            }
        }
        ImGui::SetCursorScreenPos({min.x, min.y + static_cast<float>(count) * stride - spacing});
        return;
    }

    float y = min.y;
    for (ScreenObject* child : children) {
        const float fixedWidth = FixedWidth(*child);
        const float w = fixedWidth > 0.0f ? std::min(fixedWidth, width) : width;
        const float h = Measure(*child, w);
        if (OnRevealPath(*child)) ImGui::SetScrollFromPosY(y - window->Pos.y, 0.3f);
        if (y + h >= clip.Min.y && y <= clip.Max.y) DrawObject(*child, {min.x, y}, {min.x + w, y + h});
        y += h + spacing;
    }
    ImGui::SetCursorScreenPos({min.x, y - spacing});
}

void Presenter::DrawScrollArea(ScreenObject& object, ImVec2 min, ImVec2 max) {
    ImGui::PushID(&object);
    ImGui::SetCursorScreenPos(min);
    ImGui::BeginChild("##desplazable", {max.x - min.x, max.y - min.y}, false);
    auto* view = object.GetComponent<ScrollView>();
    if (view != nullptr) {
        // The model may move the list (to the newest row, say); the user's scrolling is
        // written back so the model always reads where the list stands.
        const auto written = _scrollWritten.find(view);
        if (written == _scrollWritten.end() || written->second != view->verticalNormalizedPosition)
            ImGui::SetScrollY((1.0f - view->verticalNormalizedPosition) * ImGui::GetScrollMaxY());
    }
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    const float width = ImGui::GetContentRegionAvail().x;
    const auto* box = object.GetComponent<RectBox>();
    const float padding = box != nullptr ? box->padding : 0.0f;
    const float content = ContentHeight(object, std::max(0.0f, width - 2.0f * padding)) + 2.0f * padding;
    DrawChildren(object, origin, {origin.x + width, origin.y + content});
    ImGui::SetCursorScreenPos({origin.x, origin.y + content});
    if (view != nullptr) {
        const float range = ImGui::GetScrollMaxY();
        view->verticalNormalizedPosition = range > 0.0f ? 1.0f - ImGui::GetScrollY() / range : 1.0f;
        _scrollWritten[view] = view->verticalNormalizedPosition;
    }
    ImGui::EndChild();
    ImGui::PopID();
}

}  // namespace Quenda::Platform
