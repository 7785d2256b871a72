// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "lists/JumpRowLayout.h"
#include "platform/runtime/ScreenObject.h"

namespace Quenda {

// The layout of a jump row template, shared by every list of jump rows: a flight line
// (initials, bar, flight time, height, velocity, power, warning, and optionally the delete
// button at its end) above a contact line (bar, contact time, Q, RSI) shown for jumps with
// contact, and the row's toggle. The column headings above a list line up with the rows'
// columns. A list that follows its window sizes its rows and headings by a JumpRowLayout: then
// a wide row carries the contact figures on its flight line, after the power column.
class EntrenamientoItemTemplate {
public:
    EntrenamientoItemTemplate() = delete;

    // The sizes at scale 1; a JumpRowLayout multiplies them.
    static constexpr float LineHeight = 34.0f;
    static constexpr float FontSize = 22.0f;
    static constexpr float HeadingFontSize = 17.0f;
    static constexpr float TipoWidth = 44.0f;
    static constexpr float BarWidth = 160.0f;
    static constexpr float MinBarWidth = 60.0f;
    static constexpr float TimeWidth = 96.0f;
    static constexpr float AlturaWidth = 116.0f;
    static constexpr float VelocidadWidth = 110.0f;
    static constexpr float PotenciaWidth = 104.0f;
    static constexpr float DeleteWidth = 110.0f;
    // The room the warning keeps beside the figures, so it shows whole.
    static constexpr float AvisoWidth = 160.0f;
    static constexpr float RowPadding = 3.0f;
    static constexpr float SectionPadding = 3.0f;
    static constexpr float Spacing = 4.0f;

    // Lays out `row` (a template object: use it as the builder of the template child).
    static void Build(Platform::ScreenObject& row, bool withDelete);
    static Platform::ScreenObject::Builder Builder(bool withDelete);
    // The "encabezados" above a list of jump rows: "vuelo", "altura", "velocidad" (and
    // "potencia" while the rows show power) over the flight line's figures, and a second line
    // "contacto", "Q", "RSI" (named "encabezadoPiso") over the contact line's, shown while the
    // list holds a jump with contact. On one-line rows the contact headings follow on the first
    // line.
    static Platform::ScreenObject& AddHeadings(Platform::ScreenObject& parent);
    // Sizes the headings built by AddHeadings for rows laid out by `layout`; `contacto`: the list
    // holds a jump with contact; `nota`: the text of "nota".
    static void ApplyHeadings(Platform::ScreenObject& headings, const JumpRowLayout& layout, bool contacto,
                              const std::string& nota);
};

}  // namespace Quenda
