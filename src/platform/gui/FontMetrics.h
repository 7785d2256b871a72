// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/gui/TextMetrics.h"

struct ImFont;

namespace Quenda::Platform {

// Text widths from the presenter's ImGui fonts: the regular one below the title size, the large
// one from it, the figure one for the large figures read from afar, and the huge one for those
// figures grown with a tall window, so they are drawn from glyphs of their own size rather than
// blown up from smaller ones.
class FontMetrics : public TextMetrics {
public:
    static constexpr float RegularSize = 22.0f;
    static constexpr float LargeSize = 34.0f;
    static constexpr float FigureSize = 72.0f;
    static constexpr float LargeFrom = 28.0f;
    static constexpr float FigureFrom = 50.0f;
    static constexpr float HugeSize = 176.0f;
    static constexpr float HugeFrom = 96.0f;

    void SetFonts(ImFont* regular, ImFont* large, ImFont* figure, ImFont* huge) {
        _regular = regular;
        _large = large;
        _figure = figure;
        _huge = huge;
    }
    ImFont* FontFor(float size) const {
        if (size >= HugeFrom) return _huge;
        return size >= FigureFrom ? _figure : size >= LargeFrom ? _large : _regular;
    }

    float Width(std::string_view text, float size) const override;
    std::size_t Fit(std::string_view text, float size, float width) const override;

private:
    ImFont* _regular = nullptr;
    ImFont* _large = nullptr;
    ImFont* _figure = nullptr;
    ImFont* _huge = nullptr;
};

}  // namespace Quenda::Platform
