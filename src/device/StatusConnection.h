// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "device/ConnectionStatus.h"
#include "platform/controls/Image.h"
#include "platform/controls/Label.h"
#include "platform/link/LinkDevice.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectHandle.h"

#include <memory>
#include <optional>

namespace Quenda {

// The connection indicator any screen may carry: a colour (green while the reader takes lines
// from the device, amber while connecting, red otherwise) and, beside it, the state in words,
// so colour is never the only signal. It follows the link's own state every frame.
class StatusConnection : public Platform::Component {
public:
    Platform::ObjectHandle<Platform::Image> statusIndicator;
    // Optional: the state in words ("Conectado: Simulador de plataforma", "Sin conexión", …).
    Platform::ObjectHandle<Platform::Label> statusText;

    void HandleOnConnected(std::shared_ptr<Platform::LinkDevice> device);
    void HandleOnDisconnected(std::shared_ptr<Platform::LinkDevice> device);
    // Shows `status` (colour and words).
    void Show(const ConnectionStatus& status);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Refresh();

    int _connectedId = 0;
    int _disconnectedId = 0;
    std::optional<ConnectionStatus> _shown;
};

} // namespace Quenda
