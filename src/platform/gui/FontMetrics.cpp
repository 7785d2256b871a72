// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/FontMetrics.h"

#include <cfloat>

#include <imgui.h>
#include <imgui_internal.h>

namespace Quenda::Platform {

// Measures a text, or finds how many of its bytes fit a width, in the font FontFor picks for the
// size, which SetFonts must have supplied.
float FontMetrics::Width(std::string_view text, float size) const {
    if (text.empty()) return 0.0f;
    return FontFor(size)->CalcTextSizeA(size, FLT_MAX, 0.0f, text.data(), text.data() + text.size()).x;
}

std::size_t FontMetrics::Fit(std::string_view text, float size, float width) const {
    const ImFont* font = FontFor(size);
    const float scale = size / font->FontSize;
    const char* at = text.data();
    const char* end = text.data() + text.size();
    float used = 0.0f;
    while (at < end) {
        unsigned int c = 0;
        const int bytes = ImTextCharFromUtf8(&c, at, end);
        if (bytes <= 0) break;
        const float advance = font->GetCharAdvance(static_cast<ImWchar>(c)) * scale;
        // Stops before the character that would overflow, so no UTF-8 sequence is split: advances
        // of 10 in a width of 25 let two characters in.
        if (used + advance > width) break;
        used += advance;
        at += bytes;
    }
    return static_cast<std::size_t>(at - text.data());
}

}  // namespace Quenda::Platform
