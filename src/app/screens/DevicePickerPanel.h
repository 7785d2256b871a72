// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectHandle.h"

namespace Quenda::Platform {
class ScreenObject;
}

namespace Quenda::App {

// The device picker as a panel of the connection screen: while the link's picker is open it
// shows one button per usable device (named by the device's path, "simulator" for the
// simulated mat, the address for Bluetooth) and "Cancelar". A button picks that device;
// "Cancelar" and the back key close the panel and keep the current choice; leaving the screen
// closes the picker too.
class DevicePickerPanel : public Platform::Component {
public:
    // The modal panel this shows and hides, and the object its rows go under.
    Platform::ScreenObject* panel = nullptr;
    Platform::ScreenObject* list = nullptr;

    static constexpr const char* SimulatorName = "simulator";

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Fill();
    bool _shown = false;
};

}  // namespace Quenda::App
