// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectHandle.h"

namespace Quenda::Platform {

class ToggleCustom;

// The toggles that joined, in joining order. With allowMultipleSelection false, switching one
// member on switches every other member off; with allowSwitchOff false, the last member that
// is on cannot be switched off by itself.
class ToggleGroupCustom : public Component {
public:
    bool allowMultipleSelection = false;
    bool allowSwitchOff = true;

    // Members that are on, in joining order.
    std::vector<ToggleCustom*> ActiveToggles() const;
    std::vector<ToggleCustom*> members() const;
    bool AnyTogglesOn() const;
    // Switches every member off, raising the event of each one that changes, whatever
    // allowSwitchOff says.
    void SetAllTogglesOff();

private:
    friend class ToggleCustom;

    void Register(ToggleCustom& toggle);
    void Unregister(ToggleCustom& toggle);
    bool IsMember(const ToggleCustom& toggle) const;
    bool AnyOtherOn(const ToggleCustom& toggle) const;
    void NotifyToggleOn(ToggleCustom& toggle, bool notify);

    // Compacts _toggles once most of its slots are empty.
    void CompactIfSparse();

    // Members in joining order; a member that left leaves an empty slot until the next
    // compaction, so joining and leaving cost the same however many rows a list has.
    std::vector<ObjectHandle<ToggleCustom>> _toggles;
    // Each member's slot in _toggles.
    std::unordered_map<const ToggleCustom*, std::size_t> _slots;
    std::size_t _emptySlots = 0;
};

}  // namespace Quenda::Platform
