// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Quenda::Platform {

// RGBA, each channel 0..1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    // Compares the four channels exactly, so Clear differs from a white with zero alpha, and
    // colours that differ only by rounding are unequal.
    bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
};

}  // namespace Quenda::Platform
