#pragma once

#include "platform/runtime/ScreenObject.h"

namespace Quenda {

// The layout of a jump row template, shared by every list of jump rows: a flight section
// (initials, bar, flight time, height) above a contact section (Q, bar, contact time,
// velocity), the row's toggle, and optionally a delete button.
class EntrenamientoItemTemplate {
public:
    EntrenamientoItemTemplate() = delete;

    // Lays out `row` (a template object: use it as the builder of the template child).
    static void Build(Platform::ScreenObject& row, bool withDelete);
    static Platform::ScreenObject::Builder Builder(bool withDelete);
};

}  // namespace Quenda
