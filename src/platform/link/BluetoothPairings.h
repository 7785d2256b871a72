// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/link/LinkDeviceEntry.h"

#include <vector>

namespace Quenda::Platform {

// The Bluetooth devices BlueZ has paired with the local adapter. None when the build has no
// BlueZ, when no adapter is up or when BlueZ's records cannot be read.
class BluetoothPairings {
public:
    static std::vector<LinkDeviceEntry> List();
};

} // namespace Quenda::Platform
