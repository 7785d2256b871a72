// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Property.h"
#include "platform/runtime/Event.h"

namespace Quenda::Platform {

// A drop-down list of text options; value is the index of the chosen option (0 when empty).
class Dropdown : public Component {
public:
    struct OptionData {
        std::string text;
    };

    Property<bool> interactable = true;
    Event<int> onValueChanged;

    const std::vector<OptionData>& options() const { return _options; }
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& options);

    int value() const { return _value; }
    // Clamps to the options; raises onValueChanged only when asked and the value changed.
    void SetValue(int value, bool notify = false);
    void SetValueWithoutNotify(int value) { SetValue(value, false); }
    // What the user's choice does: sets the value and raises onValueChanged.
    bool Choose(int value);

    std::string captionText() const;

private:
    std::vector<OptionData> _options;
    Property<int> _value = 0;
};

}  // namespace Quenda::Platform
