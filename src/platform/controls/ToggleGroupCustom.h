#pragma once

#include <unordered_set>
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

    std::vector<ObjectHandle<ToggleCustom>> _toggles;
    // Every toggle ever added and not unregistered by name: a superset of the members, so a
    // toggle missing here is surely not one (a list of thousands of rows joins in linear time).
    std::unordered_set<const ToggleCustom*> _seen;
};

}  // namespace Quenda::Platform
