// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "platform/controls/Label.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"

namespace Quenda {

// Navigation actions for a screen's buttons, the back key as the screen's back action, and
// the version label.
class UIUtility : public Platform::Component {
public:
    Platform::Event<> onBack;
    Platform::Label* textVersion = nullptr;

    void LoadScene(const std::string& name);
    void LoadScene(int index);
    void Restart();
    void ApplicationExit();
    void Back();

protected:
    void Start() override;
    void Update() override;
};

}  // namespace Quenda
