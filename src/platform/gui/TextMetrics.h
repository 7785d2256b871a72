// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string_view>

namespace Quenda::Platform {

// How wide text is drawn at a size; the layout measures through it, so it can run without a font.
class TextMetrics {
public:
    TextMetrics() = default;
    TextMetrics(const TextMetrics&) = delete;
    TextMetrics& operator=(const TextMetrics&) = delete;
    virtual ~TextMetrics() = default;

    virtual float Width(std::string_view text, float size) const = 0;
    // The bytes of the longest start of text no wider than width, ending on a character boundary.
    virtual std::size_t Fit(std::string_view text, float size, float width) const = 0;
};

}  // namespace Quenda::Platform
