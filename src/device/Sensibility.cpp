// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/Sensibility.h"

#include "device/Ascii.h"
#include "device/BluetoothReader.h"
#include "device/SensibilityOption.h"
#include "platform/controls/ToggleCustom.h"

namespace Quenda {

// Sends the selected option's command to the current device, reading the text from the
// SensibilityOption on the active toggle's own object; a missing device, group, active toggle or
// option component ends the call with nothing sent.
void Sensibility::Setear()
{
    const std::shared_ptr<Platform::LinkDevice> current = BluetoothReader::CurrentDevice();
    if (!current || !toggleGroup)
        return;
    const std::vector<Platform::ToggleCustom*> on = toggleGroup->ActiveToggles();
    if (on.empty())
        return;
    const SensibilityOption* option = on.front()->GetComponent<SensibilityOption>();
    if (option == nullptr)
        return;
    current->send(Ascii::Encode(option->Value + "\n"));
}

} // namespace Quenda
