#pragma once

#include "platform/controls/Image.h"
#include "platform/link/LinkDevice.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectHandle.h"

#include <memory>

namespace Quenda {

// A coloured indicator: green while connected, red otherwise. Any screen may carry one.
class StatusConnection : public Platform::Component {
public:
    Platform::ObjectHandle<Platform::Image> statusIndicator;

    void HandleOnConnected(std::shared_ptr<Platform::LinkDevice> device);
    void HandleOnDisconnected(std::shared_ptr<Platform::LinkDevice> device);
    void SetConnected(bool isOn);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    int _connectedId = 0;
    int _disconnectedId = 0;
};

} // namespace Quenda
