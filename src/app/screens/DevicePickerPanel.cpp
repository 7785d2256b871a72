// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/screens/DevicePickerPanel.h"

#include "app/screens/ScreenKit.h"
#include "platform/link/LinkAdapter.h"
#include "platform/runtime/Runtime.h"

namespace Quenda::App {

using namespace Platform;

// Keeps the panel in step with the link's picker, polling its state on each update instead of
// waiting for an event. The rows are filled before the panel is activated, and destroying the
// component cancels a picker that is still open.
void DevicePickerPanel::Update() {
    const bool open = LinkAdapter::pickerVisible();
    if (open && !_shown) Fill();
    if (open != _shown && panel != nullptr) {
        _shown = open;
        panel->SetActive(open);
    }
}

void DevicePickerPanel::OnDestroy() {
    if (LinkAdapter::pickerVisible()) LinkAdapter::CancelPicker();
}

void DevicePickerPanel::Fill() {
    if (list == nullptr) return;
    // Counting down keeps the remaining indices right even if a destroyed child leaves the list at
    // once.
    for (int i = list->childCount() - 1; i >= 0; --i) Runtime::Instance().Destroy(list->GetChild(i));
    const auto& entries = LinkAdapter::pickerEntries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const LinkDeviceEntry& entry = entries[i];
        const std::string name = entry.kind == LinkDeviceEntry::Kind::Simulator ? SimulatorName : entry.address;
        // The button keeps the entry's position, not the entry, so its row must match the order
        // read here.
        ScreenKit::AddButton(*list, name, entry.name).onClick.Add([i] { LinkAdapter::PickDevice(i); });
    }
}

}  // namespace Quenda::App
