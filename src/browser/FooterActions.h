#pragma once

#include <cstdint>
#include <vector>

#include "platform/controls/Button.h"
#include "platform/controls/ToggleCustom.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectHandle.h"

namespace Quenda {

// An action button enabled only while a selection count lies within its limits. Between checks
// the button keeps its last state.
class FooterActions : public Platform::Component {
public:
    Platform::ObjectHandle<Platform::Button> _buttonComponent;
    std::int32_t numberMinToBeAvailable = 1;
    std::int32_t numberMaxToBeAvailable = 1;
    // The toggles of the last check with toggles; subclasses act on them.
    std::vector<Platform::ObjectHandle<Platform::ToggleCustom>> selectToggles;

    void Check(const std::vector<Platform::ToggleCustom*>& toggles);
    void Check(int count);

protected:
    void Awake() override;

private:
    void Enable(std::int64_t count);
};

}  // namespace Quenda
