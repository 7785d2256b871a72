// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/gui/TextMetrics.h"

struct ImFont;

namespace Quenda::Platform {

// Text widths from the presenter's ImGui fonts: the regular one below the title size, the large
// one from it, and the figure one for the large figures read from afar.
class FontMetrics : public TextMetrics {
public:
    static constexpr float RegularSize = 22.0f;
    static constexpr float LargeSize = 34.0f;
    static constexpr float FigureSize = 72.0f;
    static constexpr float LargeFrom = 28.0f;
    static constexpr float FigureFrom = 50.0f;

    void SetFonts(ImFont* regular, ImFont* large, ImFont* figure) {
        _regular = regular;
        _large = large;
        _figure = figure;
    }
    ImFont* FontFor(float size) const { return size >= FigureFrom ? _figure : size >= LargeFrom ? _large : _regular; }

    float Width(std::string_view text, float size) const override;
    std::size_t Fit(std::string_view text, float size, float width) const override;

private:
    ImFont* _regular = nullptr;
    ImFont* _large = nullptr;
    ImFont* _figure = nullptr;
};

}  // namespace Quenda::Platform
