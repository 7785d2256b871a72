// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/controls/ToggleGroupCustom.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectHandle.h"

namespace Quenda {

// The sensitivity screen: sends the chosen option's command to the current device.
class Sensibility : public Platform::Component {
public:
    Platform::ObjectHandle<Platform::ToggleGroupCustom> toggleGroup;

    // Sends the Value of the first option that is on, and a line feed, ASCII, to
    // BluetoothReader::CurrentDevice(). Nothing without a device or without an option on.
    void Setear();
};

} // namespace Quenda
