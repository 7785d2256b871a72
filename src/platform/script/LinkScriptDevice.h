// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/script/ScriptDevice.h"

namespace Quenda::Platform {

// The script's mat is the link service's simulated mat.
class LinkScriptDevice : public ScriptDevice {
public:
    void SetScripted(bool scripted) override;
    bool InjectLine(const std::string& line) override;
    bool HangUp() override;
};

}  // namespace Quenda::Platform
