// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/link/RfcommDevice.h"

#include "platform/link/FdTransfer.h"
#include "platform/log/Log.h"

#include <cerrno>
#include <cstring>

#ifdef QUENDA_HAVE_BLUETOOTH
#include <bluetooth/bluetooth.h>
#include <bluetooth/rfcomm.h>
#include <poll.h>
#include <sys/socket.h>
#endif

namespace Quenda::Platform {

// Connects to a Bluetooth address without blocking the frame and then moves bytes through
// FdTransfer. StartConnect opens the socket and may leave the connect pending; ContinueConnect
// then checks it once per Poll until it succeeds, fails or times out. The base class calls Release
// after a failure or an end, so the overrides only report the result. Without Bluetooth support in
// the build, an attempt fails at once with a cause.
std::shared_ptr<RfcommDevice> RfcommDevice::Create(std::string name, std::string address)
{
    return std::shared_ptr<RfcommDevice>(new RfcommDevice(std::move(name), std::move(address)));
}

RfcommDevice::RfcommDevice(std::string name, std::string address)
    : LinkDevice(std::move(name)), _address(std::move(address))
{
}

#ifdef QUENDA_HAVE_BLUETOOTH

LinkDevice::Attempt RfcommDevice::StartConnect()
{
    // The same object can connect many times, so each attempt starts its own timeout.
    _waited = 0.0f;
    sockaddr_rc target{};
    target.rc_family = AF_BLUETOOTH;
    target.rc_channel = static_cast<std::uint8_t>(Channel);
    // str2ba returns 0 when the address could be parsed.
    if (::str2ba(_address.c_str(), &target.rc_bdaddr) != 0) {
        Log::Error("Dirección Bluetooth no válida: " + _address);
        SetLastError("dirección Bluetooth no válida: " + _address);
        return Attempt::Off;
    }
    // Held locally first, so the failure returns below close it; _socket takes it once the connect
    // has succeeded or is under way.
    UniqueFd socket(::socket(AF_BLUETOOTH, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, BTPROTO_RFCOMM));
    if (!socket) {
        Log::Warning(std::string("No hay Bluetooth disponible: ") + std::strerror(errno));
        SetLastError("no hay Bluetooth disponible en este equipo");
        return Attempt::Off;
    }
    if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&target), sizeof target) == 0) {
        _socket = std::move(socket);
        return Attempt::Connected;
    }
    // EINPROGRESS is the normal answer of a non-blocking connect: the attempt goes on in the
    // background.
    if (errno != EINPROGRESS && errno != EAGAIN) {
        Log::Warning("No se puede conectar con " + _address + ": " + std::strerror(errno));
        SetLastError("no se puede conectar con " + name() + " (" + std::strerror(errno) + ")");
        return Attempt::Off;
    }
    _socket = std::move(socket);
    return Attempt::Pending;
}

LinkDevice::Attempt RfcommDevice::ContinueConnect(float deltaSeconds)
{
    pollfd p{_socket.get(), POLLOUT, 0};
    // A timeout of 0 makes poll return at once, and a result of 0 means the connect is not
    // settled. With frames of 0.5 s the attempt is given up on the 30th such check.
    if (::poll(&p, 1, 0) == 0) {
        _waited += deltaSeconds;
        if (_waited < ConnectTimeoutSeconds)
            return Attempt::Pending;
        SetLastError(name() + " no responde; ¿está encendido y cerca?");
        return Attempt::Off;
    }
    int error = 0;
    socklen_t length = sizeof error;
    // A failed connect also makes the socket ready, so SO_ERROR has to tell success from failure.
    if (::getsockopt(_socket.get(), SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
        Log::Warning("No se puede conectar con " + _address + ": " + std::strerror(error));
        SetLastError("no se puede conectar con " + name() + " (" + std::strerror(error) + ")");
        return Attempt::Off;
    }
    return Attempt::Connected;
}

#else

LinkDevice::Attempt RfcommDevice::StartConnect()
{
    Log::Warning("Esta compilación no tiene Bluetooth RFCOMM: " + _address);
    SetLastError("esta versión de Quenda no tiene Bluetooth");
    return Attempt::Off;
}

LinkDevice::Attempt RfcommDevice::ContinueConnect(float)
{
    return Attempt::Off;
}

#endif

LinkDevice::Transfer RfcommDevice::Exchange(float, Bytes& output, Bytes& input)
{
    return FdTransfer::Exchange(_socket.get(), output, input, name()) ? Transfer::Open : Transfer::Ended;
}

void RfcommDevice::Release()
{
    _socket.Reset();
}

int RfcommDevice::readDescriptor() const
{
    // Stays -1 while connecting, although a socket is already open then, so the loop sleeps on it
    // only for incoming data.
    return isConnected() ? _socket.get() : -1;
}

} // namespace Quenda::Platform
