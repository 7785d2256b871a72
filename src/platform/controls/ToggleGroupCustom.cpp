// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/ToggleGroupCustom.h"

#include <algorithm>

#include "platform/controls/ToggleCustom.h"

namespace Quenda::Platform {

// Tracks the toggles of a group in joining order and enforces exclusive selection. _toggles holds
// the order, _slots maps each toggle to its index there, and the two must change together. Toggles
// register and unregister themselves, and call NotifyToggleOn once they are on; the group answers
// by calling Apply on the others.
std::vector<ToggleCustom*> ToggleGroupCustom::members() const {
    std::vector<ToggleCustom*> out;
    for (const auto& handle : _toggles) {
        if (ToggleCustom* toggle = handle.get()) out.push_back(toggle);
    }
    return out;
}

std::vector<ToggleCustom*> ToggleGroupCustom::ActiveToggles() const {
    std::vector<ToggleCustom*> out;
    for (ToggleCustom* toggle : members()) {
        if (toggle->isOn()) out.push_back(toggle);
    }
    return out;
}

bool ToggleGroupCustom::AnyTogglesOn() const { return !ActiveToggles().empty(); }

void ToggleGroupCustom::SetAllTogglesOff() {
    // Event listeners may change membership, so work on a snapshot.
    for (ToggleCustom* toggle : members()) toggle->Apply(false, true, true);
}

void ToggleGroupCustom::Register(ToggleCustom& toggle) {
    if (IsMember(toggle)) return;
    // The size before the append is the index the new handle will get, so this must come first.
    // Assigning also replaces an entry left by a freed toggle at the same address.
    _slots[&toggle] = _toggles.size();
    _toggles.emplace_back(toggle);
}

void ToggleGroupCustom::Unregister(ToggleCustom& toggle) {
    const auto slot = _slots.find(&toggle);
    if (slot == _slots.end()) return;
    // Emptied rather than erased, because erasing would shift later handles and make their indexes
    // in _slots wrong.
    _toggles[slot->second].reset();
    _slots.erase(slot);
    ++_emptySlots;
    CompactIfSparse();
}

void ToggleGroupCustom::CompactIfSparse() {
    // Compacts when at least half the slots are empty: of 4 slots, one empty is kept and a second
    // triggers it. The cost is thus spread over many departures.
    if (_emptySlots * 2 < _toggles.size()) return;
    std::erase_if(_toggles, [](const auto& handle) { return handle.get() == nullptr; });
    _emptySlots = 0;
    // Removing handles moves the later ones, so the whole index is rebuilt. Handles of toggles
    // freed without leaving go too, along with their stale keys.
    _slots.clear();
    for (std::size_t i = 0; i < _toggles.size(); ++i) _slots[_toggles[i].get()] = i;
}

bool ToggleGroupCustom::IsMember(const ToggleCustom& toggle) const {
    const auto slot = _slots.find(&toggle);
    // A member freed without leaving (its slot's handle reads null) is no longer one.
    return slot != _slots.end() && _toggles[slot->second].get() == &toggle;
}

bool ToggleGroupCustom::AnyOtherOn(const ToggleCustom& toggle) const {
    for (ToggleCustom* other : members()) {
        if (other != &toggle && other->isOn()) return true;
    }
    return false;
}

void ToggleGroupCustom::NotifyToggleOn(ToggleCustom& toggle, bool notify) {
    if (allowMultipleSelection) return;
    for (ToggleCustom* other : members()) {
        // isOn is read at each step, since a listener called for an earlier member may already
        // have switched this one off.
        if (other != &toggle && other->isOn()) other->Apply(false, notify, true);
    }
}

}  // namespace Quenda::Platform
