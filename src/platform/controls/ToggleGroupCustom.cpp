#include "platform/controls/ToggleGroupCustom.h"

#include <algorithm>

#include "platform/controls/ToggleCustom.h"

namespace Quenda::Platform {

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
    _toggles.emplace_back(toggle);
    _seen.insert(&toggle);
}

void ToggleGroupCustom::Unregister(ToggleCustom& toggle) {
    std::erase_if(_toggles, [&](const auto& handle) {
        return handle.get() == &toggle || handle.get() == nullptr;
    });
    _seen.erase(&toggle);
}

bool ToggleGroupCustom::IsMember(const ToggleCustom& toggle) const {
    if (!_seen.contains(&toggle)) return false;
    return std::any_of(_toggles.begin(), _toggles.end(),
                       [&](const auto& handle) { return handle.get() == &toggle; });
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
        if (other != &toggle && other->isOn()) other->Apply(false, notify, true);
    }
}

}  // namespace Quenda::Platform
