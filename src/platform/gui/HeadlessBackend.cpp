// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/HeadlessBackend.h"

#include <imgui.h>
#include <imgui_impl_sdlrenderer.h>

#include "platform/log/Log.h"

namespace Quenda::Platform {

bool ReadRendererPixels(SDL_Renderer* renderer, int& width, int& height, std::vector<unsigned char>& rgba) {
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 || height <= 0) return false;
    rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    // ABGR8888 is R, G, B, A in memory on a little-endian machine; RGBA8888 on a big-endian one.
    const Uint32 format = SDL_BYTEORDER == SDL_LIL_ENDIAN ? SDL_PIXELFORMAT_ABGR8888 : SDL_PIXELFORMAT_RGBA8888;
    if (SDL_RenderReadPixels(renderer, nullptr, format, rgba.data(), width * 4) != 0) return false;
    // The XRGB target leaves alpha undefined; a screenshot is opaque.
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

bool InitRendererBackend(SDL_Renderer* renderer) {
    if (!ImGui_ImplSDLRenderer_Init(renderer)) return false;
    // The texture holds its own copy of the atlas: ImGui's alpha and RGBA copies of it (most of
    // the program's memory at rest, the figure size being large) are not read again.
    if (ImGui_ImplSDLRenderer_CreateFontsTexture()) ImGui::GetIO().Fonts->ClearTexData();
    return true;
}

HeadlessBackend::HeadlessBackend(int width, int height, Raster raster)
    : _raster(raster), _width(width), _height(height) {
    if (raster == Raster::Off) {
        // ImGui needs its atlas built to lay out text, though no texture is ever made from it.
        unsigned char* pixels = nullptr;
        int atlasWidth = 0;
        int atlasHeight = 0;
        ImGui::GetIO().Fonts->GetTexDataAsAlpha8(&pixels, &atlasWidth, &atlasHeight);
        return;
    }
    // XRGB8888 is the software renderer's fastest target.
    _surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888));
    if (!_surface) {
        Log::Error(std::string("No se pudo crear la superficie sin ventana: ") + SDL_GetError());
        return;
    }
    _renderer.reset(SDL_CreateSoftwareRenderer(_surface.get()));
    if (!_renderer) {
        Log::Error(std::string("No se pudo crear el dibujo por software: ") + SDL_GetError());
        return;
    }
    _rendererBackend = InitRendererBackend(_renderer.get());
}

HeadlessBackend::~HeadlessBackend() {
    if (_rendererBackend) ImGui_ImplSDLRenderer_Shutdown();
}

void HeadlessBackend::NewFrame(float deltaSeconds) {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(_width), static_cast<float>(_height));
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    io.DeltaTime = deltaSeconds > 0.0f ? deltaSeconds : 1.0f / 60.0f;
    if (_raster == Raster::On) ImGui_ImplSDLRenderer_NewFrame();
}

void HeadlessBackend::Render(ImDrawData* drawData) {
    if (_raster == Raster::Off) return;
    const ImVec4 clear = ImGui::GetStyle().Colors[ImGuiCol_WindowBg];
    SDL_SetRenderDrawColor(_renderer.get(), static_cast<Uint8>(clear.x * 255), static_cast<Uint8>(clear.y * 255),
                           static_cast<Uint8>(clear.z * 255), 255);
    SDL_RenderClear(_renderer.get());
    ImGui_ImplSDLRenderer_RenderDrawData(drawData);
}

bool HeadlessBackend::ReadPixels(PixelImage& image) {
    if (_raster == Raster::Off) return false;
    return ReadRendererPixels(_renderer.get(), image.width, image.height, image.rgba);
}

}  // namespace Quenda::Platform
