// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/ConnectionStatus.h"

#include <memory>

#include "device/BluetoothReader.h"
#include "platform/link/LinkAdapter.h"

namespace Quenda {

using Platform::LinkAdapter;
using Platform::LinkDevice;

// Derives one status from the reader and the link devices at the moment of the call and keeps
// nothing. The checks run in order and the first that holds decides, so a device being read takes
// precedence over a later pick that is still connecting.
ConnectionStatus ConnectionStatus::Current() {
    const std::shared_ptr<LinkDevice> reading = BluetoothReader::CurrentDevice();
    if (BluetoothReader::isReading()) return {Kind::Connected, "Conectado: " + reading->name()};

    // The device the user is working with: the last pick, else the last one read.
    std::shared_ptr<LinkDevice> device = LinkAdapter::lastPicked();
    if (!device) device = reading;
    if (!device) return {Kind::Disconnected, "Sin conexión"};
    if (device->isConnecting()) return {Kind::Connecting, "Conectando…"};
    // Nothing is being read at this point, so a device that is nevertheless connected is reported
    // as delivering no data.
    if (device->isConnected()) return {Kind::Error, "Error: " + device->name() + " no entrega datos"};
    if (!device->lastError().empty()) return {Kind::Error, "Error: " + device->lastError()};
    if (device->lost()) return {Kind::Error, "Conexión perdida: " + device->name()};
    return {Kind::Disconnected, "Sin conexión"};
}

}  // namespace Quenda
