// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <stb/stb_truetype.h>

#include "platform/gui/SdlHandles.h"
#include "platform/runtime/SecondWindow.h"

namespace Quenda::Platform {

// The second window of SecondWindow on the desktop: its own SDL window and renderer, the
// heading, the message and the figure in white on black, each drawn with stb_truetype at the
// largest size that fits the window, so the type follows the window (and a full screen) at
// any size. It is drawn only when what it shows or its size changed.
//
// It takes its own events: Esc and its close button close it (never the application), F11 and
// a double click inside it switch full screen. Other keys typed in it are the coach's: they go
// on to the main window's handling. Closed, it is only hidden, and destroyed with this object:
// SDL may be sending a wake-up from another thread (LinkWaker's) to the newest window, which
// must not be destroyed under it.
class LargeTextWindow {
public:
    static constexpr const char* Title = "Quenda — deportista";

    // owner is the coach's window, which keeps the keyboard when this one opens.
    explicit LargeTextWindow(SDL_Window* owner);

    // On a second display when there is one (full screen there), else beside the coach's window.
    bool Open();
    void Close();
    bool isOpen() const { return _shown; }
    // True when the event belongs to this window and was taken here.
    bool Handle(const SDL_Event& event);
    // Redraws when what it shows or its size changed.
    void Update();

private:
    struct Rendered {
        std::string text;
        int pixels = 0;
        SdlTexturePtr texture;
        int width = 0;
        int height = 0;
    };

    bool LoadFont();
    // Marks it shown, with the keyboard left to the owner.
    bool Shown();
    void ToggleFullScreen();
    // The pixel height at which text fills at most `share` of the window's height and `width`.
    int FittingSize(const std::vector<std::uint32_t>& codepoints, float share, int width, int height) const;
    int TextWidth(const std::vector<std::uint32_t>& codepoints, float scale) const;
    void Render(Rendered& line, const std::string& text, int pixels);
    void Draw();

    SDL_Window* _owner;
    std::vector<unsigned char> _fontData;
    stbtt_fontinfo _font{};
    bool _fontLoaded = false;
    SdlWindowPtr _window;
    SdlRendererPtr _renderer;
    Rendered _heading;
    Rendered _message;
    Rendered _figure;
    std::uint64_t _shownRevision = 0;
    int _shownWidth = 0;
    int _shownHeight = 0;
    bool _dirty = true;
    bool _shown = false;
};

}  // namespace Quenda::Platform
