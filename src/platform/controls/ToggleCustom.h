// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Property.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/ObjectHandle.h"

namespace Quenda::Platform {

class ToggleGroupCustom;

// An on/off control, optionally a member of one ToggleGroupCustom. A non-interactable toggle
// takes no input and is not a member of its group (it rejoins, last, when made interactable).
class ToggleCustom : public Component {
public:
    // How a press was made, for lists that select several rows: plain, with Ctrl (this row
    // joins or leaves the selection) or with Shift (the range from the last plain press).
    enum class PressKind { Plain, Control, Shift };

    Event<bool> onValueChanged;
    // A second press on the same toggle within the desktop's double-click time; the
    // presenter raises it after the press itself.
    Event<> onDoubleClick;
    // The kind of the press being handled; set by the presenter before Press().
    PressKind lastPressKind = PressKind::Plain;

    bool isOn() const { return _isOn; }
    // Raises onValueChanged when the state changes. In a group that allows no switch-off, the
    // last toggle that is on stays on.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    // What a press does: flips the state, if the toggle is interactable and shown.
    bool Press();

    ToggleGroupCustom* group() const { return _group.get(); }
    void SetGroup(ToggleGroupCustom* group);

    bool interactable() const { return _interactable; }
    void SetInteractable(bool interactable);

protected:
    void OnDestroy() override;

private:
    friend class ToggleGroupCustom;

    void Apply(bool on, bool notify, bool force);
    void Join();
    void Leave();

    ObjectHandle<ToggleGroupCustom> _group;
    Property<bool> _isOn = false;
    Property<bool> _interactable = true;
};

}  // namespace Quenda::Platform
