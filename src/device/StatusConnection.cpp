// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/StatusConnection.h"

#include "device/BluetoothReader.h"
#include "platform/link/LinkAdapter.h"

namespace Quenda {

using Platform::LinkAdapter;
using Platform::LinkDevice;

namespace {

constexpr Platform::Color Verde{0.0f, 1.0f, 0.0f, 1.0f};
constexpr Platform::Color Ambar{1.0f, 0.75f, 0.0f, 1.0f};
constexpr Platform::Color Rojo{1.0f, 0.0f, 0.0f, 1.0f};

} // namespace

void StatusConnection::Awake()
{
    _connectedId = LinkAdapter::connected.Add([this](std::shared_ptr<LinkDevice> d) { HandleOnConnected(d); });
    _disconnectedId
        = LinkAdapter::disconnected.Add([this](std::shared_ptr<LinkDevice> d) { HandleOnDisconnected(d); });
}

void StatusConnection::Start()
{
    Refresh();
}

void StatusConnection::Update()
{
    Refresh();
}

void StatusConnection::OnDestroy()
{
    LinkAdapter::connected.Remove(_connectedId);
    LinkAdapter::disconnected.Remove(_disconnectedId);
}

// The events only make the indicator look again; what it shows is the link's state. A new
// connection is looked at in this frame's update, once the reader's routine runs on it.
void StatusConnection::HandleOnConnected(std::shared_ptr<LinkDevice>)
{
    _shown.reset();
}

void StatusConnection::HandleOnDisconnected(std::shared_ptr<LinkDevice>)
{
    _shown.reset();
    Refresh();
}

void StatusConnection::Refresh()
{
    const ConnectionStatus status = ConnectionStatus::Current();
    // Written only on a change, so an idle screen stays unchanged.
    if (_shown && *_shown == status)
        return;
    Show(status);
}

void StatusConnection::Show(const ConnectionStatus& status)
{
    _shown = status;
    if (statusIndicator) {
        switch (status.kind) {
        case ConnectionStatus::Kind::Connected: statusIndicator->color = Verde; break;
        case ConnectionStatus::Kind::Connecting: statusIndicator->color = Ambar; break;
        case ConnectionStatus::Kind::Disconnected:
        case ConnectionStatus::Kind::Error: statusIndicator->color = Rojo; break;
        }
    }
    if (statusText)
        statusText->text = status.text;
}

} // namespace Quenda
