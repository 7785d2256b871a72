// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/link/LinkDevice.h"
#include "platform/link/UniqueFd.h"

#include <string>

namespace Quenda::Platform {

// A serial tty (/dev/rfcomm*, /dev/ttyUSB*, /dev/ttyACM*, or any path): raw 8N1 at a chosen
// baud rate. Opening the path is the connection.
class SerialDevice : public LinkDevice {
public:
    static constexpr int DefaultBaudRate = 9600;

    static std::shared_ptr<SerialDevice> Create(std::string path, int baudRate = DefaultBaudRate);

    const std::string& path() const { return _path; }

protected:
    SerialDevice(std::string path, int baudRate);

    Attempt StartConnect() override;
    Attempt ContinueConnect(float deltaSeconds) override;
    Transfer Exchange(float deltaSeconds, Bytes& output, Bytes& input) override;
    void Release() override;
    int readDescriptor() const override;

private:
    std::string _path;
    int _baudRate;
    UniqueFd _fd;
};

} // namespace Quenda::Platform
