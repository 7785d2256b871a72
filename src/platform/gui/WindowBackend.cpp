// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/WindowBackend.h"

#include <optional>
#include <string>
#include <unordered_set>

#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <stb/stb_image.h>

#include "platform/log/Log.h"
#include "platform/runtime/Application.h"

namespace Quenda::Platform {

namespace {

#include "WindowIcon.inc"

// The packaged icon on the window's title bar and task switcher, instead of the desktop's default.
void SetWindowIcon(SDL_Window* window) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // Asking for 4 channels makes the decoder return RGBA whatever the PNG holds; channels only
    // reports what the source had. The deleter frees the pixels on each way out of the function.
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
        stbi_load_from_memory(kWindowIconPng, static_cast<int>(sizeof kWindowIconPng), &width, &height, &channels, 4),
        &stbi_image_free);
    if (!pixels) return;
    // The surface borrows the pixels instead of copying them, so it is declared after them and
    // destroyed before them. A row takes width * 4 bytes: 64 pixels give a pitch of 256.
    const SdlSurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.get(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32));
    if (surface) SDL_SetWindowIcon(window, surface.get());
}

}  // namespace

// Builds in order of dependence: video, window, renderer, ImGui backends, then the helpers. A
// failed step logs and returns with the later members still null or false, which makes valid()
// false and tells the destructor what to skip.
WindowBackend::WindowBackend(int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
        Log::Error(std::string("No se pudo iniciar el vídeo: ") + SDL_GetError());
        return;
    }
    _video = true;
    _window.reset(SDL_CreateWindow("Quenda", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!_window) {
        Log::Error(std::string("No se pudo abrir la ventana: ") + SDL_GetError());
        return;
    }
    SetWindowIcon(_window.get());
    _renderer.reset(SDL_CreateRenderer(_window.get(), -1, SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_ACCELERATED));
    // The software renderer is the fallback and is not asked for vsync, so Present may then return
    // without waiting for the display.
    if (!_renderer) _renderer.reset(SDL_CreateRenderer(_window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!_renderer) {
        Log::Error(std::string("No se pudo crear el dibujo de la ventana: ") + SDL_GetError());
        return;
    }
    _platformBackend = ImGui_ImplSDL2_InitForSDLRenderer(_window.get());
    _rendererBackend = InitRendererBackend(_renderer.get());
    _beeper = std::make_unique<Beeper>();
    _second = std::make_unique<LargeTextWindow>(_window.get());
    // The callbacks capture this and use _second without a check, so they are registered only once
    // it exists.
    SecondWindow::SetHost({[this] { return _second->Open(); }, [this] { _second->Close(); }});
    _waker = std::make_unique<LinkWaker>();
}

// Undoes the constructor backwards, skipping what it never reached. The host callbacks are
// withdrawn first because they use _second.
WindowBackend::~WindowBackend() {
    if (_second) SecondWindow::SetHost({});
    _waker.reset();
    _second.reset();
    _beeper.reset();
    // Both ImGui backends shut down while the window and renderer still exist, since the renderer
    // backend frees its textures through that renderer.
    if (_rendererBackend) ImGui_ImplSDLRenderer_Shutdown();
    if (_platformBackend) ImGui_ImplSDL2_Shutdown();
    _renderer.reset();
    _window.reset();
    if (_video) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER);
}

namespace {

// Keys without a mapping give nullopt, and Handle then makes no onKey call for them.
std::optional<Key> KeyFor(SDL_Keycode code) {
    switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Return;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_DELETE:
        return Key::Delete;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_PAGEUP:
        return Key::PageUp;
    case SDLK_PAGEDOWN:
        return Key::PageDown;
    case SDLK_F1:
        return Key::F1;
    case SDLK_F2:
        return Key::F2;
    default:
        return std::nullopt;
    }
}

// Keys that act on text already typed, as opposed to keys that type a character.
bool EditingKey(SDL_Keycode code) {
    switch (code) {
    case SDLK_BACKSPACE:
    case SDLK_DELETE:
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_TAB:
    case SDLK_LEFT:
    case SDLK_RIGHT:
    case SDLK_UP:
    case SDLK_DOWN:
    case SDLK_HOME:
    case SDLK_END:
    case SDLK_ESCAPE:
        return true;
    default:
        return false;
    }
}

}  // namespace

// Queues the new SDL events behind the deferred ones, handles as many from the front as one ImGui
// frame can take, and defers the rest. Returns true when there was anything to handle, including
// events left from an earlier frame.
bool WindowBackend::PollEvents() {
    std::deque<SDL_Event> events;
    events.swap(_deferred);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // The link's wake-up only ends the wait; the second window's own events are its own.
        if (_waker && _waker->eventType() != 0 && event.type == _waker->eventType()) continue;
        if (_second && _second->Handle(event)) continue;
        events.push_back(event);
    }
    // Read before the loop below empties the queue. The first event can never hit a break, because
    // nothing has changed or been typed yet, so each call with events makes progress.
    const bool any = !events.empty();

    std::unordered_set<std::int64_t> changed;
    bool typed = false;
    bool edited = false;
    while (!events.empty()) {
        const SDL_Event& current = events.front();
        std::optional<std::int64_t> control;
        if (current.type == SDL_KEYDOWN || current.type == SDL_KEYUP) control = current.key.keysym.scancode;
        // Buttons become negative so that they share the set with scancodes, which start at 0:
        // button 1 gives -2, button 3 gives -4.
        if (current.type == SDL_MOUSEBUTTONDOWN || current.type == SDL_MOUSEBUTTONUP)
            control = -static_cast<std::int64_t>(current.button.button) - 1;
        // A press and release of one key in the same batch stops here at the release, which waits
        // for the next frame. An auto-repeated press counts as a second change too.
        if (control && changed.count(*control) != 0) break;
        const bool editing = current.type == SDL_KEYDOWN && EditingKey(current.key.keysym.sym);
        // Typing "a" and then Backspace stops before the Backspace; Backspace and then "b" stops
        // before the "b". The key press that produces a character is not an editing key, so it can
        // share the frame with its text.
        if ((current.type == SDL_TEXTINPUT && edited) || (editing && typed)) break;
        if (control) changed.insert(*control);
        typed = typed || current.type == SDL_TEXTINPUT;
        edited = edited || editing;
        Handle(current);
        events.pop_front();
    }
    _deferred = std::move(events);
    return any;
}

void WindowBackend::WaitForEvents(int milliseconds, const std::vector<int>& readable) {
    // Deferred events have already left SDL's queue and would not end the wait, so sleeping here
    // would delay them.
    if (!_deferred.empty()) return;
    if (_waker) _waker->Watch(readable);
    // With a null event SDL leaves what arrived in its queue, for PollEvents to take.
    SDL_WaitEventTimeout(nullptr, milliseconds);
}

void WindowBackend::UpdateOtherWindows() {
    if (_second) _second->Update();
}

void WindowBackend::Handle(const SDL_Event& event) {
    const bool key = event.type == SDL_KEYDOWN || event.type == SDL_KEYUP;
    // Focus moves are the presenter's: ImGui does not see Tab.
    if (!(key && event.key.keysym.sym == SDLK_TAB)) ImGui_ImplSDL2_ProcessEvent(&event);
    switch (event.type) {
    case SDL_QUIT:
        Application::Quit();
        break;
    case SDL_WINDOWEVENT:
        // SDL sends SDL_QUIT by itself only when the last window closes, so with a second window
        // open the main window's close has to quit here.
        if (event.window.event == SDL_WINDOWEVENT_CLOSE && event.window.windowID == SDL_GetWindowID(_window.get()))
            Application::Quit();
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Auto-repeat is not filtered, so a held key calls onKey with further presses before its
        // one release.
        if (const std::optional<Key> mapped = KeyFor(event.key.keysym.sym); mapped && onKey)
            onKey(*mapped, event.type == SDL_KEYDOWN, (event.key.keysym.mod & KMOD_SHIFT) != 0,
                  (event.key.keysym.mod & KMOD_ALT) != 0);
        break;
    case SDL_TEXTINPUT:
        if (onText) onText(event.text.text);
        break;
    default:
        break;
    }
}

void WindowBackend::NewFrame(float deltaSeconds) {
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    // Has to follow the SDL backend's NewFrame, which writes its own DeltaTime. Zero or a negative
    // value keeps that one, as ImGui needs a positive step.
    if (deltaSeconds > 0.0f) io.DeltaTime = deltaSeconds;
    // The 1.86 backend reads the global pointer, which synthetic pointer moves (tests, remote
    // desktops) do not update; the window's own pointer state is the one to trust.
    if (SDL_GetMouseFocus() == _window.get()) {
        int x = 0;
        int y = 0;
        // These coordinates are relative to the window with mouse focus, hence the test above.
        SDL_GetMouseState(&x, &y);
        io.MousePos = ImVec2(static_cast<float>(x), static_cast<float>(y));
    }
}

void WindowBackend::Render(ImDrawData* drawData) {
    // Colour parts run from 0 to 1 and are truncated when scaled, so 0.5 becomes 127. The style's
    // alpha is ignored and the clear is opaque.
    const ImVec4 clear = ImGui::GetStyle().Colors[ImGuiCol_WindowBg];
    SDL_SetRenderDrawColor(_renderer.get(), static_cast<Uint8>(clear.x * 255), static_cast<Uint8>(clear.y * 255),
                           static_cast<Uint8>(clear.z * 255), 255);
    SDL_RenderClear(_renderer.get());
    ImGui_ImplSDLRenderer_RenderDrawData(drawData);
}

void WindowBackend::Present() { SDL_RenderPresent(_renderer.get()); }

// Belongs between Render and Present, since SDL does not promise to keep the drawn frame after
// presenting it.
bool WindowBackend::ReadPixels(PixelImage& image) {
    return ReadRendererPixels(_renderer.get(), image.width, image.height, image.rgba);
}

}  // namespace Quenda::Platform
