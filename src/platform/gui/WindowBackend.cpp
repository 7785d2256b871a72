#include "platform/gui/WindowBackend.h"

#include <string>

#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include "platform/log/Log.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Input.h"

namespace Quenda::Platform {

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
    _renderer.reset(SDL_CreateRenderer(_window.get(), -1, SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_ACCELERATED));
    if (!_renderer) _renderer.reset(SDL_CreateRenderer(_window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!_renderer) {
        Log::Error(std::string("No se pudo crear el dibujo de la ventana: ") + SDL_GetError());
        return;
    }
    _platformBackend = ImGui_ImplSDL2_InitForSDLRenderer(_window.get());
    _rendererBackend = ImGui_ImplSDLRenderer_Init(_renderer.get());
    _beeper = std::make_unique<Beeper>();
}

WindowBackend::~WindowBackend() {
    _beeper.reset();
    if (_rendererBackend) ImGui_ImplSDLRenderer_Shutdown();
    if (_platformBackend) ImGui_ImplSDL2_Shutdown();
    _renderer.reset();
    _window.reset();
    if (_video) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER);
}

void WindowBackend::PollEvents() {
    std::deque<SDL_Event> events;
    events.swap(_deferred);
    SDL_Event event;
    while (SDL_PollEvent(&event)) events.push_back(event);

    bool buttonWentDown = false;
    bool keyWentDown = false;
    while (!events.empty()) {
        const SDL_Event current = events.front();
        const bool lateRelease = (current.type == SDL_MOUSEBUTTONUP && buttonWentDown) ||
                                 (current.type == SDL_KEYUP && keyWentDown);
        if (lateRelease) break;
        events.pop_front();
        if (current.type == SDL_MOUSEBUTTONDOWN) buttonWentDown = true;
        if (current.type == SDL_KEYDOWN) keyWentDown = true;
        Handle(current);
    }
    _deferred = std::move(events);
}

void WindowBackend::Handle(const SDL_Event& event) {
    ImGui_ImplSDL2_ProcessEvent(&event);
    switch (event.type) {
    case SDL_QUIT:
        Application::Quit();
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE && event.window.windowID == SDL_GetWindowID(_window.get()))
            Application::Quit();
        break;
    case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) Input::PressKey(Key::Escape);
        break;
    case SDL_KEYUP:
        if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) Input::ReleaseKey(Key::Escape);
        break;
    default:
        break;
    }
}

void WindowBackend::NewFrame(float deltaSeconds) {
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    if (deltaSeconds > 0.0f) io.DeltaTime = deltaSeconds;
    // The 1.86 backend reads the global pointer, which synthetic pointer moves (tests, remote
    // desktops) do not update; the window's own pointer state is the one to trust.
    if (SDL_GetMouseFocus() == _window.get()) {
        int x = 0;
        int y = 0;
        SDL_GetMouseState(&x, &y);
        io.MousePos = ImVec2(static_cast<float>(x), static_cast<float>(y));
    }
}

void WindowBackend::Render(ImDrawData* drawData) {
    const ImVec4 clear = ImGui::GetStyle().Colors[ImGuiCol_WindowBg];
    SDL_SetRenderDrawColor(_renderer.get(), static_cast<Uint8>(clear.x * 255), static_cast<Uint8>(clear.y * 255),
                           static_cast<Uint8>(clear.z * 255), 255);
    SDL_RenderClear(_renderer.get());
    ImGui_ImplSDLRenderer_RenderDrawData(drawData);
}

void WindowBackend::Present() { SDL_RenderPresent(_renderer.get()); }

bool WindowBackend::ReadPixels(PixelImage& image) {
    return ReadRendererPixels(_renderer.get(), image.width, image.height, image.rgba);
}

}  // namespace Quenda::Platform
