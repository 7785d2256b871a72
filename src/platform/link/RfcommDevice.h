// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/link/LinkDevice.h"
#include "platform/link/UniqueFd.h"

#include <string>

namespace Quenda::Platform {

// A paired Bluetooth device reached by its address over an RFCOMM socket on channel 1, with a
// non-blocking connect. Without BlueZ at build time every attempt reports the device off.
class RfcommDevice : public LinkDevice {
public:
    static constexpr int Channel = 1;
    static constexpr float ConnectTimeoutSeconds = 15.0f;

    static std::shared_ptr<RfcommDevice> Create(std::string name, std::string address);

    const std::string& address() const { return _address; }

protected:
    RfcommDevice(std::string name, std::string address);

    Attempt StartConnect() override;
    Attempt ContinueConnect(float deltaSeconds) override;
    Transfer Exchange(float deltaSeconds, Bytes& output, Bytes& input) override;
    void Release() override;
    int readDescriptor() const override;

private:
    std::string _address;
    UniqueFd _socket;
    float _waited = 0.0f;
};

} // namespace Quenda::Platform
