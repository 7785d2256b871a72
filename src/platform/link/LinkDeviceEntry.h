// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace Quenda::Platform {

// One line of the device picker: what the platform can offer as a device.
struct LinkDeviceEntry {
    enum class Kind { Simulator, Serial, Bluetooth };

    Kind kind = Kind::Simulator;
    std::string name;
    // The tty path for Serial, the Bluetooth address for Bluetooth; empty for the simulator.
    std::string address;
};

} // namespace Quenda::Platform
