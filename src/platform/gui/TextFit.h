// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/TextMetrics.h"

namespace Quenda::Platform {

// Breaks text into lines that fit a width: at spaces and line breaks only, never inside a word
// or a number (on a single line, a line break counts as a space). A word wider than the line is shortened with "…" (after trying smaller sizes,
// down to a floor), and so is the last line when more lines would not fit.
class TextFit {
public:
    struct Result {
        std::vector<std::string> lines;
        float size = 0.0f;
        // Some text was left out (shown with "…").
        bool shortened = false;
    };

    static constexpr const char* Ellipsis = "…";
    // The smallest size a word that does not fit is drawn at, as a fraction of the asked size.
    static constexpr float SmallestScale = 0.75f;

    static Result Lines(std::string_view text, float size, float width, int maxLines, const TextMetrics& metrics);
    // Lines at size, or at a smaller size (not below SmallestScale) where that keeps every word whole.
    static Result Shrinking(std::string_view text, float size, float width, int maxLines, const TextMetrics& metrics);
    // text on one line, shortened with "…" when wider than width.
    static std::string Shorten(std::string_view text, float size, float width, const TextMetrics& metrics);

private:
    static Result Fill(std::string_view text, float size, float width, int maxLines, const TextMetrics& metrics,
                       bool& wordCut);
};

}  // namespace Quenda::Platform
