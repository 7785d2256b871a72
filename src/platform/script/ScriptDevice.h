// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace Quenda::Platform {

// The simulated jump mat as a script drives it.
class ScriptDevice {
public:
    virtual ~ScriptDevice() = default;

    // While scripted, the mat sends only the lines the script gives it.
    virtual void SetScripted(bool scripted) = 0;
    // The mat reports line; false when no simulated mat is connected.
    virtual bool InjectLine(const std::string& line) = 0;
    // The mat goes away as an unplugged device does; false when none is connected.
    virtual bool HangUp() = 0;
};

}  // namespace Quenda::Platform
