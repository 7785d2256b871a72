// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/runtime/ScreenObject.h"

namespace Quenda {

// The layout of a jump row template, shared by every list of jump rows: a flight line
// (initials, bar, flight time, height, velocity, warning, and optionally the delete button at
// its end) above a contact line (bar, contact time, Q, RSI) shown for jumps with contact, and
// the row's toggle. The column headings above a list line up with the rows' columns.
class EntrenamientoItemTemplate {
public:
    EntrenamientoItemTemplate() = delete;

    static constexpr float LineHeight = 34.0f;
    static constexpr float TipoWidth = 44.0f;
    static constexpr float BarWidth = 160.0f;
    static constexpr float TimeWidth = 96.0f;
    static constexpr float AlturaWidth = 116.0f;
    static constexpr float VelocidadWidth = 110.0f;
    static constexpr float DeleteWidth = 110.0f;

    // Lays out `row` (a template object: use it as the builder of the template child).
    static void Build(Platform::ScreenObject& row, bool withDelete);
    static Platform::ScreenObject::Builder Builder(bool withDelete);
    // The "encabezados" above a list of jump rows: "vuelo", "altura", "velocidad" over the
    // flight line's figures, and a second line "contacto", "Q", "RSI" (named "encabezadoPiso")
    // over the contact line's, shown while the list holds a jump with contact.
    static Platform::ScreenObject& AddHeadings(Platform::ScreenObject& parent);
};

}  // namespace Quenda
