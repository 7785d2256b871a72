// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/BluetoothManager.h"

#include "device/Ascii.h"
#include "device/BluetoothReader.h"
#include "platform/link/LinkAdapter.h"
#include "platform/log/Log.h"

namespace Quenda {

using Platform::LinkAdapter;
using Platform::LinkDevice;

namespace {

constexpr const char* SinDispositivo = "NINGUNO";
constexpr std::uint8_t Terminador = 0x0A;

} // namespace

void BluetoothManager::Awake()
{
    LinkAdapter::requestEnable();
    _connectedId = LinkAdapter::connected.Add([this](std::shared_ptr<LinkDevice> d) { HandleOnConnected(d); });
    _deviceOffId = LinkAdapter::deviceOff.Add([this](std::shared_ptr<LinkDevice> d) { HandleOnDeviceOff(d); });
    _devicePickedId
        = LinkAdapter::devicePicked.Add([this](std::shared_ptr<LinkDevice> d) { HandleOnDevicePicked(d); });
    // A device picked on an earlier visit (or on the command line) is still the user's pick.
    // It may have been picked while no manager listened (the picker left open on another
    // screen), so it is prepared here: without the reader's routine it would connect and read
    // nothing.
    if (std::shared_ptr<LinkDevice> previous = LinkAdapter::lastPicked()) {
        device = previous;
        PrepararDispositivo(*device);
        if (deviceSelectedText) {
            deviceSelectedText->text = device->name();
            // Connected before this screen was shown (from the command line, say): no connect
            // event comes to colour it.
            if (device->isConnected())
                deviceSelectedText->color = colorOn;
        }
        if (connectBtn)
            connectBtn->interactable = true;
    }
}

void BluetoothManager::OnDestroy()
{
    LinkAdapter::connected.Remove(_connectedId);
    LinkAdapter::deviceOff.Remove(_deviceOffId);
    LinkAdapter::devicePicked.Remove(_devicePickedId);
}

void BluetoothManager::ShowDevices()
{
    LinkAdapter::showDevicePicker();
}

void BluetoothManager::Conectar()
{
    if (!device)
        return;
    PrepararDispositivo(*device);
    device->connect();
}

void BluetoothManager::Desconectar()
{
    if (device)
        device->close();
}

void BluetoothManager::Send(const std::string& s)
{
    if (!device || s.empty())
        return;
    device->send(Ascii::Encode(s + "\n"));
}

void BluetoothManager::HandleOnDevicePicked(std::shared_ptr<LinkDevice> picked)
{
    device = std::move(picked);
    if (device) {
        PrepararDispositivo(*device);
        if (deviceSelectedText)
            deviceSelectedText->text = device->name();
        if (connectBtn)
            connectBtn->interactable = true;
    } else {
        if (deviceSelectedText)
            deviceSelectedText->text = SinDispositivo;
        if (connectBtn)
            connectBtn->interactable = false;
    }
}

void BluetoothManager::HandleOnConnected(std::shared_ptr<LinkDevice> connectedDevice)
{
    if (deviceSelectedText)
        deviceSelectedText->color = colorOn;
    Platform::Log::Info("Dispositivo conectado correctamente: " + (connectedDevice ? connectedDevice->name() : std::string()));
    OnConnected.Emit();
}

void BluetoothManager::HandleOnDeviceOff(std::shared_ptr<LinkDevice>)
{
    if (deviceSelectedText)
        deviceSelectedText->color = colorOff;
    Platform::Log::Info("Dispositivo desconectado: " + (device ? device->name() : std::string()));
    OnDisconnected.Emit();
}

void BluetoothManager::PrepararDispositivo(LinkDevice& picked)
{
    picked.setTerminator(Terminador);
    picked.receiveRoutine = &BluetoothReader::ReadingRoutine;
}

void BluetoothManager::ConectarAlIniciar(std::shared_ptr<LinkDevice> picked)
{
    if (!picked)
        return;
    PrepararDispositivo(*picked);
    LinkAdapter::RememberPicked(picked);
    picked->connect();
}

} // namespace Quenda
