// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/script/LinkScriptDevice.h"

#include "platform/link/LinkAdapter.h"

namespace Quenda::Platform {

// Passes each script request straight to the link adapter's static functions and returns their
// answers unchanged, keeping no state of its own.
void LinkScriptDevice::SetScripted(bool scripted) { LinkAdapter::SetScripted(scripted); }

bool LinkScriptDevice::InjectLine(const std::string& line) { return LinkAdapter::InjectLine(line); }

bool LinkScriptDevice::HangUp() { return LinkAdapter::HangUpSimulated(); }

}  // namespace Quenda::Platform
