#include "device/StatusConnection.h"

#include "device/BluetoothReader.h"
#include "platform/link/LinkAdapter.h"

namespace Quenda {

using Platform::LinkAdapter;
using Platform::LinkDevice;

void StatusConnection::Awake()
{
    _connectedId = LinkAdapter::connected.Add([this](std::shared_ptr<LinkDevice> d) { HandleOnConnected(d); });
    _disconnectedId
        = LinkAdapter::disconnected.Add([this](std::shared_ptr<LinkDevice> d) { HandleOnDisconnected(d); });
}

void StatusConnection::Start()
{
    const std::shared_ptr<LinkDevice> current = BluetoothReader::CurrentDevice();
    SetConnected(current && current->isConnected());
}

void StatusConnection::OnDestroy()
{
    LinkAdapter::connected.Remove(_connectedId);
    LinkAdapter::disconnected.Remove(_disconnectedId);
}

void StatusConnection::HandleOnConnected(std::shared_ptr<LinkDevice>)
{
    SetConnected(true);
}

void StatusConnection::HandleOnDisconnected(std::shared_ptr<LinkDevice>)
{
    SetConnected(false);
}

void StatusConnection::SetConnected(bool isOn)
{
    if (!statusIndicator)
        return;
    statusIndicator->color = isOn ? Platform::Color{0.0f, 1.0f, 0.0f, 1.0f} : Platform::Color{1.0f, 0.0f, 0.0f, 1.0f};
}

} // namespace Quenda
