// SPDX-License-Identifier: GPL-3.0-or-later
#include "lists/JumpRowLayout.h"

#include <algorithm>
#include <cmath>

#include "lists/EntrenamientoItemTemplate.h"

namespace Quenda {

namespace {

// Chooses the scale, the bar width and the one-line or two-line form of jump rows from the room
// they have. The scale comes first, from the window's height and then limited by the width; the
// bars take what the fixed columns leave.
constexpr float kScaleAt1080 = 1.5f;

}  // namespace

float JumpRowLayout::ScaleFor(int windowHeight) {
    if (windowHeight <= 720) return 1.0f;
    // A height of 900 gives 1 + 0.5 * 180 / 360 = 1.25.
    return 1.0f + (kScaleAt1080 - 1.0f) * static_cast<float>(windowHeight - 720) / 360.0f;
}

float JumpRowLayout::Of(float size) const { return std::round(size * scale); }

JumpRowLayout JumpRowLayout::For(float rowWidth, int windowHeight, bool withDelete, bool potencia) {
    using T = EntrenamientoItemTemplate;
    // The line inside the row's and the section's padding.
    const float inner = rowWidth - 2.0f * (T::RowPadding + T::SectionPadding);
    float flight = T::TipoWidth + T::TimeWidth + T::AlturaWidth + T::VelocidadWidth;
    int columns = 6;  // initials, bar, three figures, warning
    if (potencia) {
        flight += T::PotenciaWidth;
        ++columns;
    }
    if (withDelete) {
        flight += T::DeleteWidth;
        ++columns;
    }
    const float contact = T::TimeWidth + T::AlturaWidth + T::VelocidadWidth;
    const auto gaps = [](int count) { return T::Spacing * static_cast<float>(count - 1); };

    JumpRowLayout layout;
    layout.potencia = potencia;
    const float widest = (inner - gaps(columns)) / (flight + T::AvisoWidth + T::MinBarWidth);
    // A row 800 wide without power or delete has (788 - 20) / 586, about 1.31, as its widest
    // scale, which holds down the 1.5 of a 1080 window. The scale never drops below 1, however
    // narrow the row.
    layout.scale = std::max(1.0f, std::min(ScaleFor(windowHeight), widest));
    const float s = layout.scale;
    // One line holds both bars and the contact figures as well, the warning keeping its room.
    const float oneLineBars = inner - gaps(columns + 4) - s * (flight + contact + T::AvisoWidth);
    if (oneLineBars >= 2.0f * s * T::MinBarWidth) {
        layout.oneLine = true;
        layout.barWidth = std::floor(std::min(s * T::BarWidth, oneLineBars / 2.0f));
        return layout;
    }
    const float bar = inner - gaps(columns) - s * (flight + T::AvisoWidth);
    layout.barWidth = std::floor(std::clamp(bar, s * T::MinBarWidth, s * T::BarWidth));
    return layout;
}

}  // namespace Quenda
