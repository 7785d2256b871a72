// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/ToggleCustom.h"

#include "platform/controls/ToggleGroupCustom.h"

namespace Quenda::Platform {

// Switches a toggle on and off and keeps its group membership in step with its interactable state.
// Each change of state goes through Apply, which asks the group whether switching off is allowed
// and has it switch the others off. Join and Leave work through _group, so the handle must still
// name the old group when leaving.
void ToggleCustom::SetIsOn(bool on) { Apply(on, true, false); }

void ToggleCustom::SetIsOnWithoutNotify(bool on) { Apply(on, false, false); }

bool ToggleCustom::Press() {
    if (!_interactable || !isActiveAndEnabled()) return false;
    SetIsOn(!_isOn);
    // True means the press was taken, not that the state changed: Apply may still refuse to switch
    // off the last toggle that is on.
    return true;
}

void ToggleCustom::Apply(bool on, bool notify, bool force) {
    // Also ends any chain of calls between toggle and group once the state is already right.
    if (on == _isOn) return;
    ToggleGroupCustom* group = _group.get();
    const bool member = group != nullptr && group->IsMember(*this);
    // force skips this rule, so that the group can switch off its last active member.
    if (!on && !force && member && !group->allowSwitchOff && !group->AnyOtherOn(*this)) return;
    _isOn = on;
    // Like a radio button: the others switch off (raising their events) before this one reports.
    if (on && member) group->NotifyToggleOn(*this, notify);
    if (notify) onValueChanged.Emit(_isOn);
}

void ToggleCustom::SetGroup(ToggleGroupCustom* group) {
    if (group == _group.get()) return;
    Leave();
    _group = ObjectHandle<ToggleGroupCustom>(group);
    // A non-interactable toggle only remembers the group; SetInteractable joins it later.
    if (_interactable) Join();
}

void ToggleCustom::SetInteractable(bool interactable) {
    if (interactable == _interactable) return;
    _interactable = interactable;
    if (_interactable) {
        Join();
    } else {
        Leave();
    }
}

void ToggleCustom::Join() {
    ToggleGroupCustom* group = _group.get();
    if (group == nullptr) return;
    group->Register(*this);
    // A toggle that arrives switched on takes over an exclusive group, and the members it switches
    // off raise their events.
    if (_isOn) group->NotifyToggleOn(*this, true);
}

void ToggleCustom::Leave() {
    if (ToggleGroupCustom* group = _group.get()) group->Unregister(*this);
}

void ToggleCustom::OnDestroy() { Leave(); }

}  // namespace Quenda::Platform
