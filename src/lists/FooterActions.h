// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/controls/Button.h"
#include "platform/controls/ToggleCustom.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectHandle.h"
#include "records/BasicItem.h"

namespace Quenda {

// An action button enabled only while a selection count lies within its limits. Between checks
// the button keeps its last state.
class FooterActions : public Platform::Component {
public:
    Platform::ObjectHandle<Platform::Button> _buttonComponent;
    std::int32_t numberMinToBeAvailable = 1;
    std::int32_t numberMaxToBeAvailable = 1;
    // The toggles of the last check with toggles.
    std::vector<Platform::ObjectHandle<Platform::ToggleCustom>> selectToggles;
    // The items of the rows selected at the last check with toggles or items, in the list's
    // order; subclasses act on them.
    std::vector<std::shared_ptr<const BasicItem>> selectedItems;

    void Check(const std::vector<Platform::ToggleCustom*>& toggles);
    void CheckItems(std::vector<std::shared_ptr<const BasicItem>> items);
    void Check(int count);

protected:
    void Awake() override;

private:
    void Enable(std::int64_t count);
};

}  // namespace Quenda
