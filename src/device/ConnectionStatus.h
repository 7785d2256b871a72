// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace Quenda {

// The state of the link as the coach must see it, taken from the reader and the devices
// themselves, never from which button was pressed last: "Conectado" only while the reader
// takes lines from the device.
class ConnectionStatus {
public:
    enum class Kind { Connected, Connecting, Disconnected, Error };

    Kind kind = Kind::Disconnected;
    // "Conectado: Simulador de plataforma", "Sin conexión", "Conectando…",
    // "Error: permiso denegado en /dev/ttyUSB0", "Conexión perdida: /dev/rfcomm0".
    std::string text;

    static ConnectionStatus Current();

    bool operator==(const ConnectionStatus&) const = default;
};

}  // namespace Quenda
