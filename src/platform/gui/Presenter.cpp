// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/Presenter.h"

#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <filesystem>

#include <imgui.h>
#include <imgui_internal.h>
#include <SDL.h>

#include "platform/controls/BarChart.h"
#include "platform/gui/BarChartDrawer.h"
#include "platform/gui/LineChartDrawer.h"
#include "platform/gui/HeadlessBackend.h"
#include "platform/gui/KeyHelpPanel.h"
#include "platform/gui/PngFile.h"
#include "platform/gui/WindowBackend.h"
#include "platform/link/LinkAdapter.h"
#include "platform/log/Log.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Revision.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/Time.h"

namespace Quenda::Platform {

namespace {

// A frame is due this often while something moves; 60 a second.
constexpr Uint32 kFrameMilliseconds = 16;
// While nothing changes and a device moves only with the frame clock (connecting, the
// simulated mat, a line begun), the frames still run this often, undrawn.
constexpr Uint32 kIdleMilliseconds = 30;
// Otherwise the loop sleeps on the window's events and the link's descriptors, and wakes this
// often only for the clock's own timers (retries, a wait for a jump grown too long).
constexpr Uint32 kRestMilliseconds = 500;
// A frame's step is capped at this: a stall (a window dragged, a slow disk) does not jump the
// routines ahead.
constexpr float kStallSeconds = 0.1f;
constexpr int kSettleFrames = 3;

void Mix(std::uint64_t& hash, std::uint64_t value) { hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2); }

}  // namespace

ScreenPainter::Drawers& Presenter::Drawers() {
    static ScreenPainter::Drawers drawers = ScreenPainter::BuiltInDrawers();
    return drawers;
}

std::unique_ptr<Presenter> Presenter::Create(Runtime& runtime, Mode mode, int width, int height) {
    auto presenter = std::make_unique<Presenter>(ConstructionKey{}, runtime, mode);
    if (mode != Mode::Window) {
        auto backend = std::make_unique<HeadlessBackend>(
            width, height, mode == Mode::Headless ? HeadlessBackend::Raster::On : HeadlessBackend::Raster::Off);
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
    presenter->_backend->onKey = [raw](Key key, bool down, bool shift, bool alt) {
        if (down) raw->_router.KeyDown(key, shift, alt);
        else raw->_router.KeyUp(key);
    };
    presenter->_backend->onText = [raw](const char* text) { raw->_router.TypeText(text); };
    presenter->_router.SetHelpAction([raw] { KeyHelpPanel::Toggle(raw->_runtime.root()); });
    presenter->_router.SetLayoutSource([raw]() -> const LayoutPass* {
        if (raw->_runtime.currentScreenIndex() < 0) return nullptr;
        const ImVec2 size = ImGui::GetIO().DisplaySize;
        if (size.x <= 0.0f || size.y <= 0.0f) return nullptr;
        raw->_layout.Arrange(raw->_runtime.root(), size.x, size.y);
        return &raw->_layout;
    });
    Screen::SetSize(width, height);
    presenter->_drawId = runtime.onDraw.Add([raw] { raw->DrawFrame(); });
    presenter->_inputId = runtime.onInputStep.Add([raw] { raw->_router.ApplyQueued(); });
    return presenter;
}

void Presenter::RunUntilQuit() {
    const Uint64 began = SDL_GetPerformanceCounter();
    const std::int64_t drawnBefore = _drawnFrames;
    Uint64 last = began;
    Uint32 wait = 0;
    while (!Application::quitRequested()) {
        PollEvents();
        const Uint64 start = SDL_GetPerformanceCounter();
        const double elapsed = static_cast<double>(start - last) / static_cast<double>(SDL_GetPerformanceFrequency());
        last = start;
        // After a longer sleep the frame steps as an idle one would, and the rest of the time
        // slept (up to the sleep chosen) moves the clock alone: timers stay true, and a bar
        // that starts growing for a line that ended the sleep grows from its start.
        float step = std::clamp(static_cast<float>(elapsed), 1.0f / 240.0f, kStallSeconds);
        if (wait > kIdleMilliseconds) {
            step = std::min(step, static_cast<float>(kIdleMilliseconds) / 1000.0f);
            const float rested = std::min(static_cast<float>(elapsed) - step, static_cast<float>(wait) / 1000.0f);
            if (rested > 0.0f) {
                _runtime.Rest(rested);
                _undrawnSeconds += rested;
            }
        }
        _runtime.Frame(step);
        if (Application::quitRequested()) break;
        const Uint32 spent = static_cast<Uint32>((SDL_GetPerformanceCounter() - start) * 1000 / SDL_GetPerformanceFrequency());
        if (_drewLastFrame) wait = spent < kFrameMilliseconds ? kFrameMilliseconds - spent : 0;
        else wait = LinkAdapter::NeedsFrames() ? kIdleMilliseconds : kRestMilliseconds;
        if (wait > 0) _backend->WaitForEvents(static_cast<int>(wait), LinkAdapter::ReadDescriptors());
    }
    // How much the window drew says whether it stayed idle (see docs/PERFORMANCE.md).
    const double seconds = static_cast<double>(SDL_GetPerformanceCounter() - began) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
    char summary[96];
    std::snprintf(summary, sizeof summary, "Ventana cerrada: %lld fotogramas dibujados en %.1f s",
                  static_cast<long long>(_drawnFrames - drawnBefore), seconds);
    Log::Info(summary);
}

Presenter::Presenter(ConstructionKey, Runtime& runtime, Mode mode)
    : _runtime(runtime),
      _mode(mode),
      _layout(_fonts,
              [](const Component& component) {
                  const auto drawer = Drawers().find(std::type_index(typeid(component)));
                  return drawer != Drawers().end() && drawer->second.area;
              }),
      _painter(_router, Drawers(), _fonts) {
    IMGUI_CHECKVERSION();
    _context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // The atlas is as tall as its glyphs need, not the next power of two: its texture is most of
    // the program's memory at rest.
    io.Fonts->Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;

    // The default ranges stop at U+00FF; the texts also use dashes, ellipsis, quotes, the euro,
    // the calendar's and the ranking's arrows, and athletes' names may need the Latin Extended
    // letters.
    static const ImWchar kLatinExtended[] = {0x0100, 0x024F, 0};
    static const char kPunctuation[] = "–—‘’“”…€•·−≥≤°‹›←→↑↓";
    ImFontGlyphRangesBuilder ranges;
    ranges.AddRanges(io.Fonts->GetGlyphRangesDefault());
    ranges.AddRanges(kLatinExtended);
    ranges.AddText(kPunctuation);
    ranges.BuildRanges(&_glyphRanges);
    // The figure size shows only the last jump's height, never a name: it leaves out the Latin
    // Extended letters, which at that size would be most of the atlas.
    ImFontGlyphRangesBuilder figureRanges;
    figureRanges.AddRanges(io.Fonts->GetGlyphRangesDefault());
    figureRanges.AddText(kPunctuation);
    figureRanges.BuildRanges(&_figureGlyphRanges);
    // The huge size draws the large figures only (heights, times, counts and their units): its
    // few glyphs keep the atlas small.
    ImFontGlyphRangesBuilder hugeRanges;
    hugeRanges.AddText(" 0123456789,.-–cmsalto");
    hugeRanges.BuildRanges(&_hugeGlyphRanges);
    ImFont* regular = nullptr;
    ImFont* large = nullptr;
    ImFont* figure = nullptr;
    ImFont* huge = nullptr;
    if (std::filesystem::exists(QUENDA_FONT_FILE)) {
        regular = io.Fonts->AddFontFromFileTTF(QUENDA_FONT_FILE, FontMetrics::RegularSize, nullptr, _glyphRanges.Data);
        large = io.Fonts->AddFontFromFileTTF(QUENDA_FONT_FILE, FontMetrics::LargeSize, nullptr, _glyphRanges.Data);
        figure = io.Fonts->AddFontFromFileTTF(QUENDA_FONT_FILE, FontMetrics::FigureSize, nullptr,
                                              _figureGlyphRanges.Data);
        // Glyphs this large need no sub-pixel oversampling.
        ImFontConfig hugeConfig;
        hugeConfig.OversampleH = 1;
        huge = io.Fonts->AddFontFromFileTTF(QUENDA_FONT_FILE, FontMetrics::HugeSize, &hugeConfig, _hugeGlyphRanges.Data);
    }
    if (regular == nullptr || large == nullptr || figure == nullptr || huge == nullptr) {
        Log::Warning(std::string("No se encuentra la fuente ") + QUENDA_FONT_FILE + "; se usa la de ImGui");
        regular = io.Fonts->AddFontDefault();
        large = regular;
        figure = regular;
        huge = regular;
    }
    _fonts.SetFonts(regular, large, figure, huge);
    SetupStyle();
}

Presenter::~Presenter() {
    _runtime.onDraw.Remove(_drawId);
    Screen::SetSize(0, 0);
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
    style.FrameRounding = 6.0f;
    style.GrabRounding = 6.0f;
    style.GrabMinSize = 24.0f;
    style.ScrollbarSize = LayoutPass::ScrollbarWidth;
    style.ChildBorderSize = 0.0f;
    style.PopupBorderSize = 1.0f;
    // A drop-down list hides what is under it completely.
    style.Colors[ImGuiCol_PopupBg].w = 1.0f;
    style.Colors[ImGuiCol_WindowBg] = ImVec4(0.96f, 0.96f, 0.96f, 1.0f);
}

void Presenter::PollEvents() {
    ImGui::SetCurrentContext(_context);
    _hadEvents = _backend->PollEvents() || _hadEvents;
}

void Presenter::QueueClick(ImVec2 position, ToggleCustom::PressKind kind, bool doubleClick) {
    _router.QueueClick(position, kind, doubleClick);
}

void Presenter::CaptureNextFrame(std::string path) {
    _capturePath = std::move(path);
    _captureResult.reset();
}

bool Presenter::ReadLastFrame(PixelImage& image) { return _backend->ReadPixels(image); }

std::uint64_t Presenter::StateSignature() const {
    // The controls and the tree count their own changes; the presenter adds its own state.
    std::uint64_t hash = Revision::paint();
    Mix(hash, static_cast<std::uint64_t>(_runtime.currentScreenIndex() + 1));
    Mix(hash, reinterpret_cast<std::uintptr_t>(_router.focused()));
    Mix(hash, reinterpret_cast<std::uintptr_t>(_router.keyOpenDropdown()));
    Mix(hash, static_cast<std::uint64_t>(_router.highlightedOption()));
    return hash;
}

bool Presenter::ChangedSinceDrawn() const { return StateSignature() != _shownSignature; }

bool Presenter::NeedsDrawing(std::uint64_t signature) {
    // Headless frames are always drawn: scripts and screenshots read every one.
    if (_mode != Mode::Window) return true;
    const ImGuiContext& context = *ImGui::GetCurrentContext();
    const bool busy = _hadEvents || _router.pointerBusy() || _router.hasQueued() || _capturePath.has_value() ||
                      signature != _shownSignature || context.ActiveId != 0;
    if (busy) _settleFrames = kSettleFrames;
    if (_settleFrames == 0) return false;
    --_settleFrames;
    return true;
}

void Presenter::DrawFrame() {
    _backend->UpdateOtherWindows();
    ImGui::SetCurrentContext(_context);
    const std::uint64_t signature = StateSignature();
    _drewLastFrame = NeedsDrawing(signature);
    _hadEvents = false;
    if (!_drewLastFrame) {
        _undrawnSeconds += Time::deltaTime();
        return;
    }
    _shownSignature = signature;
    ++_drawnFrames;

    // ImGui's clock (double clicks, key repeat) counts the frames that were not drawn too.
    _backend->NewFrame(Time::deltaTime() + _undrawnSeconds);
    _undrawnSeconds = 0.0f;
    ImGuiIO& io = ImGui::GetIO();
    if (const std::optional<InputRouter::PointerStep> step = _router.TakePointerStep()) {
        _pointerPosition = step->position;
        io.MousePos = step->position;
        io.MouseDown[0] = step->down;
    } else if (_mode != Mode::Window) {
        io.MousePos = _pointerPosition;
        io.MouseDown[0] = false;
    }
    ImGui::NewFrame();
    Screen::SetSize(static_cast<int>(io.DisplaySize.x), static_cast<int>(io.DisplaySize.y));
    if (_mode == Mode::Window) {
        const InputRouter::PressKind kind = io.KeyCtrl    ? InputRouter::PressKind::Control
                                            : io.KeyShift ? InputRouter::PressKind::Shift
                                                          : InputRouter::PressKind::Plain;
        _router.SetPlatformPointer(kind, io.MouseDoubleClicked[0]);
    }
    if (_router.TakeLeaveField()) ImGui::ClearActiveID();

    _layerCount = 1;
    if (_runtime.currentScreenIndex() >= 0) {
        _layout.Arrange(_runtime.root(), io.DisplaySize.x, io.DisplaySize.y);
        _painter.Draw(_layout);
        // A click on no control (empty space, a caption) takes the keyboard focus away, as a
        // click on a control does, so that Space and Enter are the screen's again.
        if (ImGui::IsMouseClicked(ImGuiMouseButton_Left) && !ImGui::IsAnyItemHovered()) _router.ClearFocus();
        _layerCount = std::max(1, static_cast<int>(_layout.layerTops().size()));
        _router.FrameShown(_layout, _painter.firstOpenDropdown());
    }
    _router.SetEditing(_painter.editingField());

    ImGui::Render();
    _backend->Render(ImGui::GetDrawData());
    if (_capturePath) {
        PixelImage image;
        _captureResult = _backend->ReadPixels(image) && WritePng(*_capturePath, image);
        _capturePath.reset();
    }
    _backend->Present();
}

}  // namespace Quenda::Platform
