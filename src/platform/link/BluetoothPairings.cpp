// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/link/BluetoothPairings.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#ifdef QUENDA_HAVE_BLUETOOTH
#include <bluetooth/bluetooth.h>
#include <bluetooth/hci.h>
#include <bluetooth/hci_lib.h>
#endif

namespace Quenda::Platform {

std::vector<LinkDeviceEntry> BluetoothPairings::List()
{
    std::vector<LinkDeviceEntry> entries;
#ifdef QUENDA_HAVE_BLUETOOTH
    const int adapter = ::hci_get_route(nullptr);
    if (adapter < 0)
        return entries;
    bdaddr_t local{};
    if (::hci_devba(adapter, &local) != 0)
        return entries;
    char localText[19] = {};
    ::ba2str(&local, localText);
    // bluetoothd keeps one folder per paired device, named by its address, with an "info" file.
    const std::filesystem::path folder = std::filesystem::path("/var/lib/bluetooth") / localText;
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
        const std::string address = item.path().filename().string();
        bdaddr_t parsed{};
        if (address.size() != 17 || ::str2ba(address.c_str(), &parsed) != 0)
            continue;
        std::ifstream info(item.path() / "info");
        std::string line;
        std::string name = address;
        while (std::getline(info, line)) {
            if (line.rfind("Name=", 0) == 0) {
                name = line.substr(5);
                break;
            }
        }
        // The name is the device's own, so it may hold anything; control bytes would act on
        // the terminal that shows the log.
        for (char& c : name) {
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
                c = '?';
        }
        entries.push_back({LinkDeviceEntry::Kind::Bluetooth, name, address});
    }
#endif
    return entries;
}

} // namespace Quenda::Platform
