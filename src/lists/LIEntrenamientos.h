// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "lists/JumpRowLayout.h"
#include "lists/ListItemsBase.h"
#include "platform/runtime/ObjectHandle.h"
#include "platform/runtime/ScreenObject.h"

namespace Quenda {

// A list of jump rows (the run being recorded, or the jumps of a saved run). Selecting rows
// has no effect. Whenever rows come or go, every jump is checked against the ranges of
// plausible jumps and the median of the run, and the contact headings are shown while a row
// has a contact line. Given the athlete's weight, the rows of jumps without contact show their
// Sayers peak power. A list that follows the window sizes its rows and headings for the
// window's size (JumpRowLayout), every frame the size changes.
class LIEntrenamientos : public ListItemsBase {
public:
    // The headings' note while the rows show power, and while they would but the weight is not known.
    static constexpr const char* NotaPotencia = "Sayers, peso actual";
    static constexpr const char* NotaSinPeso = "potencia: sin peso";

    // The headings line over the contact figures (EntrenamientoItemTemplate::AddHeadings).
    Platform::ObjectHandle<Platform::ScreenObject> encabezadoPiso;
    bool followsWindow = false;
    // The window's width that is not the rows' (the screen's padding, the scroll bar).
    float sideRoom = 0.0f;

    // The athlete's weight now, in kilograms, 0 when not known: from then on the rows show
    // power, or the headings say it is missing. A list never given a weight shows neither.
    void SetPeso(float pesoKg);
    const JumpRowLayout& layout() const { return _layout; }

    void SelectionAction(bool b) override;
    void RowsChanged() override;

protected:
    void Update() override;

private:
    JumpRowLayout LayoutNow(bool potencia) const;

    std::optional<float> _pesoKg;
    JumpRowLayout _layout;
    int _windowWidth = 0;
    int _windowHeight = 0;
};

}  // namespace Quenda
