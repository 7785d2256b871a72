// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/link/SerialDevice.h"

#include "platform/link/FdTransfer.h"
#include "platform/log/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace Quenda::Platform {

namespace {

// Opens a tty, sets it to raw mode at the chosen speed and moves bytes through FdTransfer.
// StartConnect settles the attempt in one step, because opening the path is all the connecting
// there is; a failed open is turned into a readable cause for lastError. Line settings that cannot
// be read or applied are logged and do not fail the attempt. Baud rates missing from the table run
// at 9600.
speed_t SpeedOf(int baudRate)
{
    switch (baudRate) {
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    case 230400: return B230400;
    default: return B9600;
    }
}

// Why a port cannot be opened, in the words the connection state shows.
std::string CauseOf(int error, const std::string& path)
{
    switch (error) {
    case EACCES:
    case EPERM: return "permiso denegado en " + path;
    case ENOENT: return "no existe " + path;
    case ENODEV:
    case ENXIO: return "no hay ningún dispositivo en " + path;
    case EBUSY: return path + " está en uso por otro programa";
    default: return "no se puede abrir " + path + " (" + std::strerror(error) + ")";
    }
}

} // namespace

std::shared_ptr<SerialDevice> SerialDevice::Create(std::string path, int baudRate)
{
    return std::shared_ptr<SerialDevice>(new SerialDevice(std::move(path), baudRate));
}

// The base is initialised first and gets a copy of the path as its name; only then is the path
// moved into _path.
SerialDevice::SerialDevice(std::string path, int baudRate)
    : LinkDevice(path), _path(std::move(path)), _baudRate(baudRate)
{
}

LinkDevice::Attempt SerialDevice::StartConnect()
{
    // O_NOCTTY keeps the port from becoming the process's controlling terminal, and O_NONBLOCK
    // keeps open from waiting for a carrier.
    UniqueFd fd(::open(_path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (!fd) {
        // Saved at once, since the calls that follow may change errno.
        const int error = errno;
        Log::Warning("No se puede abrir " + _path + ": " + std::strerror(error));
        SetLastError(CauseOf(error, _path));
        return Attempt::Off;
    }
    termios tio{};
    if (::tcgetattr(fd.get(), &tio) == 0) {
        ::cfmakeraw(&tio);
        // One stop bit, no parity and no RTS/CTS flow control.
        tio.c_cflag &= ~static_cast<tcflag_t>(CSTOPB | PARENB | CRTSCTS);
        // CLOCAL ignores the modem control lines, so a device that does not drive them still
        // works; CREAD turns the receiver on.
        tio.c_cflag |= CS8 | CLOCAL | CREAD;
        // VMIN 1 makes a non-blocking read report EAGAIN, not 0 (end of file), when idle.
        tio.c_cc[VMIN] = 1;
        tio.c_cc[VTIME] = 0;
        ::cfsetispeed(&tio, SpeedOf(_baudRate));
        ::cfsetospeed(&tio, SpeedOf(_baudRate));
        if (::tcsetattr(fd.get(), TCSANOW, &tio) != 0)
            Log::Warning("No se puede configurar " + _path + ": " + std::strerror(errno));
    } else {
        // A path such as a pipe has no line settings, and the connection goes ahead without them.
        Log::Warning(_path + " no es un terminal; se usa tal cual.");
    }
    _fd = std::move(fd);
    return Attempt::Connected;
}

LinkDevice::Attempt SerialDevice::ContinueConnect(float)
{
    return _fd ? Attempt::Connected : Attempt::Off;
}

LinkDevice::Transfer SerialDevice::Exchange(float, Bytes& output, Bytes& input)
{
    return FdTransfer::Exchange(_fd.get(), output, input, _path) ? Transfer::Open : Transfer::Ended;
}

void SerialDevice::Release()
{
    _fd.Reset();
}

int SerialDevice::readDescriptor() const
{
    // The base class sees -1 until the state is Connected, even once the port is open.
    return isConnected() ? _fd.get() : -1;
}

} // namespace Quenda::Platform
