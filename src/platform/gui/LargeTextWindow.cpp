// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/LargeTextWindow.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <imgui.h>
#include <imgui_internal.h>

#include "platform/log/Log.h"

namespace Quenda::Platform {

namespace {

// Shares of the window's height: the name on top, the prompt under it, the figure below both.
constexpr float kHeadingShare = 0.12f;
constexpr float kMessageShare = 0.08f;
// In a window 540 high the three lines may be at most 64, 43 and 226 pixels tall.
constexpr float kFigureShare = 0.42f;
// What the lines leave free at each side, as a share of the width.
constexpr float kMarginShare = 0.04f;
// The size of the window when it is not full screen, and so the one F11 goes back to.
constexpr int kWindowedWidth = 960;
constexpr int kWindowedHeight = 540;

// Decodes UTF-8 into the code points that stb_truetype looks glyphs up by. A length of zero or
// less ends the loop, since the position would no longer advance.
std::vector<std::uint32_t> Codepoints(const std::string& text) {
    std::vector<std::uint32_t> codepoints;
    const char* at = text.c_str();
    const char* end = at + text.size();
    while (at < end) {
        unsigned int codepoint = 0;
        const int length = ImTextCharFromUtf8(&codepoint, at, end);
        if (length <= 0) break;
        at += length;
        codepoints.push_back(codepoint);
    }
    return codepoints;
}

}  // namespace

LargeTextWindow::LargeTextWindow(SDL_Window* owner) : _owner(owner) {}

// The font is read once and kept. _font points into _fontData instead of copying it, so the bytes
// must stay in place as long as text is measured or drawn. After a failure the buffer is emptied
// and _fontLoaded stays false, so the next Open tries the file again.
bool LargeTextWindow::LoadFont() {
    if (_fontLoaded) return true;
    std::ifstream in(QUENDA_FONT_FILE, std::ios::binary);
    _fontData.assign(std::istreambuf_iterator<char>(in), {});
    // The empty check has to come first: the two stb calls after it read from the buffer.
    if (_fontData.empty() || stbtt_InitFont(&_font, _fontData.data(), stbtt_GetFontOffsetForIndex(_fontData.data(), 0)) == 0) {
        Log::Error(std::string("No se puede leer la fuente ") + QUENDA_FONT_FILE + " para la ventana del deportista");
        _fontData.clear();
        return false;
    }
    _fontLoaded = true;
    return true;
}

// Three cases: already shown, nothing to do; hidden by Close, the same window and renderer are
// shown again; otherwise the font, the window and the renderer are made in that order, and a
// failure in one of them returns false.
bool LargeTextWindow::Open() {
    if (isOpen()) return true;
    if (_window) {
        // The hint applies to the whole process, so it is set just around the call that shows the
        // window and then put back to 0.
        SDL_SetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN, "1");
        SDL_ShowWindow(_window.get());
        SDL_SetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN, "0");
        return Shown();
    }
    if (!LoadFont()) return false;
    // A second display is the hall's screen: the window goes there, full screen.
    const bool secondDisplay = SDL_GetNumVideoDisplays() > 1;
    // SDL counts displays from zero, so 1 is the second one.
    const int position = secondDisplay ? static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(1)) : static_cast<int>(SDL_WINDOWPOS_UNDEFINED);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (secondDisplay) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // The coach keeps typing into the recording screen while the window appears.
    SDL_SetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN, "1");
    _window.reset(SDL_CreateWindow(Title, position, position, kWindowedWidth, kWindowedHeight, flags));
    SDL_SetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN, "0");
    if (!_window) {
        Log::Error(std::string("No se pudo abrir la ventana del deportista: ") + SDL_GetError());
        return false;
    }
    _renderer.reset(SDL_CreateRenderer(_window.get(), -1, SDL_RENDERER_ACCELERATED));
    // Without an accelerated renderer the software one is tried before giving up.
    if (!_renderer) _renderer.reset(SDL_CreateRenderer(_window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!_renderer) {
        Log::Error(std::string("No se pudo crear el dibujo de la ventana del deportista: ") + SDL_GetError());
        // The window must go too: if it stayed, the next Open would take the hidden-window path
        // and show it with no renderer to draw with.
        _window.reset();
        return false;
    }
    return Shown();
}

bool LargeTextWindow::Shown() {
    if (_owner != nullptr) SDL_SetWindowInputFocus(_owner);
    // Close dropped the textures, while the revision and size may be the same as at the last
    // drawing. Without this mark Update would then skip the redraw.
    _dirty = true;
    _shown = true;
    Log::Info("Ventana del deportista abierta");
    return true;
}

// Frees the three line textures but keeps the window, the renderer and the font for the next Open.
// Once _shown is false, Update does nothing and Handle takes only this window's own window events.
void LargeTextWindow::Close() {
    if (!isOpen()) return;
    SDL_HideWindow(_window.get());
    for (Rendered* line : {&_heading, &_message, &_figure}) *line = Rendered{};
    _shown = false;
    Log::Info("Ventana del deportista cerrada");
}

void LargeTextWindow::ToggleFullScreen() {
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes the bit of SDL_WINDOW_FULLSCREEN, so either kind of
    // full screen counts as full here.
    const bool full = (SDL_GetWindowFlags(_window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(_window.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    _dirty = true;
}

// Each event is matched by window id before it is acted on, because the ids of the other windows
// arrive here too. False leaves the event to the caller, as for keys other than Escape and F11.
bool LargeTextWindow::Handle(const SDL_Event& event) {
    if (!_window) return false;
    const Uint32 id = SDL_GetWindowID(_window.get());
    // What a hidden window still reports is nobody's.
    if (!isOpen()) return event.type == SDL_WINDOWEVENT && event.window.windowID == id;
    switch (event.type) {
    case SDL_WINDOWEVENT:
        if (event.window.windowID != id) return false;
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
            Close();
            // Close does not report this itself, so a closing asked for by the program stays
            // distinct from one made by the user in this window.
            SecondWindow::ClosedByUser();
        } else {
            // Shown, exposed, resized, moved to another display: drawn again.
            _dirty = true;
        }
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (event.key.windowID != id) return false;
        if (event.key.keysym.sym == SDLK_ESCAPE) {
            if (event.type == SDL_KEYDOWN) {
                Close();
                SecondWindow::ClosedByUser();
            }
            return true;
        }
        if (event.key.keysym.sym == SDLK_F11) {
            // Key repeats are ignored, or holding F11 would flip the window back and forth. The
            // release is taken as well, so it does not reach the main window.
            if (event.type == SDL_KEYDOWN && event.key.repeat == 0) ToggleFullScreen();
            return true;
        }
        return false;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.windowID != id) return false;
        // SDL counts clicks in a row, so a third quick click arrives as 3 and does not switch
        // back.
        if (event.button.button == SDL_BUTTON_LEFT && event.button.clicks == 2) ToggleFullScreen();
        return true;
    case SDL_MOUSEBUTTONUP:
        return event.button.windowID == id;
    case SDL_MOUSEMOTION:
        return event.motion.windowID == id;
    case SDL_MOUSEWHEEL:
        return event.wheel.windowID == id;
    default:
        return false;
    }
}

// Adds up advances and the kerning between neighbours, both in font units that scale turns into
// pixels. The last code point has no neighbour and gets no kerning. Adding 1 before cutting the
// fraction leaves a little room: 41.3 gives 42.
int LargeTextWindow::TextWidth(const std::vector<std::uint32_t>& codepoints, float scale) const {
    float width = 0.0f;
    for (std::size_t i = 0; i < codepoints.size(); ++i) {
        int advance = 0;
        int bearing = 0;
        stbtt_GetCodepointHMetrics(&_font, static_cast<int>(codepoints[i]), &advance, &bearing);
        width += static_cast<float>(advance) * scale;
        if (i + 1 < codepoints.size())
            width += static_cast<float>(stbtt_GetCodepointKernAdvance(&_font, static_cast<int>(codepoints[i]),
                                                                      static_cast<int>(codepoints[i + 1]))) * scale;
    }
    return static_cast<int>(width + 1.0f);
}

// Takes the smaller of two limits, by height and by width, and never less than 1. For the figure
// in a 960 by 540 window the height allows 226 and the room across is 883.2; text 500 wide at the
// probe size gives 100 * 883.2 / 500, so 176 is used. Text 300 wide would allow 294, so 226 holds.
// Empty text gets the height limit, which keeps its place in the layout.
int LargeTextWindow::FittingSize(const std::vector<std::uint32_t>& codepoints, float share, int width, int height) const {
    const int tallest = std::max(1, static_cast<int>(static_cast<float>(height) * share));
    if (codepoints.empty()) return tallest;
    // Width grows in proportion to the size: measured once, then scaled down to fit.
    constexpr float kProbe = 100.0f;
    const int probeWidth = TextWidth(codepoints, stbtt_ScaleForPixelHeight(&_font, kProbe));
    const float room = static_cast<float>(width) * (1.0f - 2.0f * kMarginShare);
    if (probeWidth <= 0) return tallest;
    const int widest = static_cast<int>(kProbe * room / static_cast<float>(probeWidth));
    return std::max(1, std::min(tallest, widest));
}

// Redraws a line into a texture only when its text or size changed. The size is stored even for
// empty text, because Draw spaces the lines by it.
void LargeTextWindow::Render(Rendered& line, const std::string& text, int pixels) {
    if (line.texture && line.text == text && line.pixels == pixels) return;
    line.text = text;
    line.pixels = pixels;
    // Dropped before anything can return early, so empty text or a failed creation leaves no
    // texture and Draw skips the line instead of showing the old one.
    line.texture.reset();
    const std::vector<std::uint32_t> codepoints = Codepoints(text);
    if (codepoints.empty()) return;
    const float scale = stbtt_ScaleForPixelHeight(&_font, static_cast<float>(pixels));
    int ascent = 0;
    int descent = 0;
    int gap = 0;
    stbtt_GetFontVMetrics(&_font, &ascent, &descent, &gap);
    const int baseline = static_cast<int>(static_cast<float>(ascent) * scale);
    line.width = TextWidth(codepoints, scale) + 2;
    // descent is negative in stb_truetype, so the subtraction gives the full height. With ascent
    // 1500, descent -500 and 100 pixels, the scale is 0.05, the baseline lies at 75 and the height
    // is 102 with the spare 2.
    line.height = static_cast<int>(static_cast<float>(ascent - descent) * scale) + 2;
    std::vector<unsigned char> coverage(static_cast<std::size_t>(line.width) * static_cast<std::size_t>(line.height), 0);
    float x = 0.0f;
    for (std::size_t i = 0; i < codepoints.size(); ++i) {
        const int codepoint = static_cast<int>(codepoints[i]);
        int advance = 0;
        int bearing = 0;
        stbtt_GetCodepointHMetrics(&_font, codepoint, &advance, &bearing);
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;
        stbtt_GetCodepointBitmapBox(&_font, codepoint, scale, scale, &x0, &y0, &x1, &y1);
        const int left = static_cast<int>(x) + x0;
        // y0 is measured from the baseline and is negative above it: baseline 75 and y0 -70 put
        // the glyph's top row at 5.
        const int top = baseline + y0;
        const int glyphWidth = std::min(x1 - x0, line.width - left);
        const int glyphHeight = std::min(y1 - y0, line.height - top);
        // The box is cut to the line's bitmap, so no write falls outside coverage. A space has an
        // empty box and is skipped here, yet still moves x on below.
        if (left >= 0 && top >= 0 && glyphWidth > 0 && glyphHeight > 0) {
            // Glyphs may overlap by a pixel; each is drawn into its own box, then kept at the
            // stronger coverage.
            std::vector<unsigned char> glyph(static_cast<std::size_t>(glyphWidth) * static_cast<std::size_t>(glyphHeight));
            stbtt_MakeCodepointBitmap(&_font, glyph.data(), glyphWidth, glyphHeight, glyphWidth, scale, scale, codepoint);
            for (int row = 0; row < glyphHeight; ++row) {
                for (int column = 0; column < glyphWidth; ++column) {
                    unsigned char& cell = coverage[static_cast<std::size_t>(top + row) * static_cast<std::size_t>(line.width) +
                                                   static_cast<std::size_t>(left + column)];
                    cell = std::max(cell, glyph[static_cast<std::size_t>(row) * static_cast<std::size_t>(glyphWidth) +
                                                static_cast<std::size_t>(column)]);
                }
            }
        }
        x += static_cast<float>(advance) * scale;
        if (i + 1 < codepoints.size())
            x += static_cast<float>(stbtt_GetCodepointKernAdvance(&_font, codepoint, static_cast<int>(codepoints[i + 1]))) *
                 scale;
    }
    std::vector<std::uint32_t> argb(coverage.size());
    // Coverage becomes the alpha of a white pixel: 128 gives 0x80FFFFFF. It shows as smooth edges
    // only with the blend mode set below.
    for (std::size_t i = 0; i < coverage.size(); ++i) argb[i] = (static_cast<std::uint32_t>(coverage[i]) << 24) | 0xFFFFFFu;
    line.texture.reset(SDL_CreateTexture(_renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, line.width,
                                         line.height));
    if (!line.texture) return;
    SDL_SetTextureBlendMode(line.texture.get(), SDL_BLENDMODE_BLEND);
    // The pitch is in bytes, four to each ARGB pixel.
    SDL_UpdateTexture(line.texture.get(), nullptr, argb.data(), line.width * 4);
}

void LargeTextWindow::Draw() {
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(_renderer.get(), &width, &height) != 0 || width <= 0 || height <= 0) return;
    const SecondWindow::Lines& lines = SecondWindow::lines();
    Render(_heading, lines.heading, FittingSize(Codepoints(lines.heading), kHeadingShare, width, height));
    Render(_message, lines.message, FittingSize(Codepoints(lines.message), kMessageShare, width, height));
    Render(_figure, lines.figure, FittingSize(Codepoints(lines.figure), kFigureShare, width, height));

    SDL_SetRenderDrawColor(_renderer.get(), 0, 0, 0, 255);
    SDL_RenderClear(_renderer.get());
    // The name and the prompt from the top, the figure in the middle of what is left.
    const int gap = height / 30;
    // With height 540 the gap is 18: a heading of 64 pixels starts at 18, a prompt of 43 at 100,
    // and the figure's area begins at 161.
    int top = gap;
    for (Rendered* line : {&_heading, &_message}) {
        if (line->texture) {
            const SDL_Rect to{(width - line->width) / 2, top, line->width, line->height};
            SDL_RenderCopy(_renderer.get(), line->texture.get(), nullptr, &to);
        }
        // Advances even when the line has no texture, so an empty heading does not pull the prompt
        // up.
        top += line->pixels + gap;
    }
    if (_figure.texture) {
        const int middle = top + (height - top - _figure.height) / 2;
        // A figure 228 high in that area starts at 161 + 151 / 2 = 236. If it is taller than what
        // is left, it starts at top and runs past the bottom instead of covering the prompt.
        const SDL_Rect to{(width - _figure.width) / 2, std::max(top, middle), _figure.width, _figure.height};
        SDL_RenderCopy(_renderer.get(), _figure.texture.get(), nullptr, &to);
    }
    SDL_RenderPresent(_renderer.get());
}

void LargeTextWindow::Update() {
    if (!isOpen()) return;
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(_renderer.get(), &width, &height);
    // The output size is asked for on every call, so a change is noticed even if no event marked
    // the window dirty.
    if (!_dirty && SecondWindow::revision() == _shownRevision && width == _shownWidth && height == _shownHeight) return;
    _dirty = false;
    _shownRevision = SecondWindow::revision();
    _shownWidth = width;
    _shownHeight = height;
    Draw();
}

}  // namespace Quenda::Platform
