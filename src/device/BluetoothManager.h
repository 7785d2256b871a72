// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/controls/Button.h"
#include "platform/controls/Color.h"
#include "platform/controls/Label.h"
#include "platform/link/LinkDevice.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/ObjectHandle.h"

#include <memory>
#include <string>

namespace Quenda {

// The connection screen's manager: picks, connects and disconnects the device and shows the
// picked device's name on a label whose colour tells the connection state.
class BluetoothManager : public Platform::Component {
public:
    std::shared_ptr<Platform::LinkDevice> device;
    Platform::ObjectHandle<Platform::Label> deviceSelectedText;
    Platform::ObjectHandle<Platform::Button> connectBtn;
    Platform::Color colorOn{0.0f, 0.6f, 0.0f, 1.0f};
    Platform::Color colorOff{0.8f, 0.0f, 0.0f, 1.0f};
    Platform::Event<> OnConnected;
    Platform::Event<> OnDisconnected;

    void ShowDevices();
    void Conectar();
    void Connect() { Conectar(); }
    void Desconectar();
    void Disconnect() { Desconectar(); }
    // Sends `s` and a line feed, ASCII, to the picked device; nothing for an empty text.
    void Send(const std::string& s);

    void HandleOnDevicePicked(std::shared_ptr<Platform::LinkDevice> picked);
    void HandleOnConnected(std::shared_ptr<Platform::LinkDevice> connectedDevice);
    void HandleOnDeviceOff(std::shared_ptr<Platform::LinkDevice> dev);

    // What every picked device needs before connecting: the LF terminator and the reader's
    // routine.
    static void PrepararDispositivo(Platform::LinkDevice& picked);
    // For a device chosen on the command line: prepares it, makes it the last pick (so the
    // connection screen shows it) and connects it.
    static void ConectarAlIniciar(std::shared_ptr<Platform::LinkDevice> picked);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int _connectedId = 0;
    int _deviceOffId = 0;
    int _devicePickedId = 0;
};

} // namespace Quenda
