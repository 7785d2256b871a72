// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/link/LinkDevice.h"
#include "platform/link/LinkDeviceEntry.h"
#include "platform/link/SimulatedRebounds.h"
#include "platform/runtime/Event.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quenda::Platform {

class Runtime;

// The local side of the serial link, process-wide. Devices that are connecting or connected
// are polled from Poll once per frame, on the frame thread.
class LinkAdapter {
public:
    using DeviceEvent = Event<std::shared_ptr<LinkDevice>>;

    // Raised once per choice of the picker, with a new unconnected device or none (cancel).
    static DeviceEvent devicePicked;
    static DeviceEvent connected;
    // An open connection ended (closed, end of file, hang-up, I/O error).
    static DeviceEvent disconnected;
    // A connection attempt found the device not answering.
    static DeviceEvent deviceOff;

    // On a desktop Bluetooth is switched on by the system; this only says so in the log.
    static void requestEnable();

    // Lists the devices and opens the picker; the connection screen shows its panel while
    // pickerVisible() and answers with PickDevice or CancelPicker.
    static void showDevicePicker();
    static bool pickerVisible();
    // The listing the open picker shows.
    static const std::vector<LinkDeviceEntry>& pickerEntries();
    // Chooses entry `index` of pickerEntries(), or cancels with nothing (or an index out of
    // range); closes the picker and raises devicePicked.
    static void PickDevice(std::optional<std::size_t> index);
    // Closes the picker and keeps the current choice: no event, lastPicked() unchanged.
    static void CancelPicker();

    // The simulated mat, then the serial ports (/dev/rfcomm*, /dev/ttyUSB*, /dev/ttyACM*, and
    // every other path opened with OpenPath since start that still exists, such as a
    // pseudo-terminal), then the paired Bluetooth devices.
    static std::vector<LinkDeviceEntry> AvailableDevices();
    static std::shared_ptr<LinkDevice> CreateDevice(const LinkDeviceEntry& entry);
    // A serial device for a path given by the user (--device PATH); not picked, not connected.
    static std::shared_ptr<LinkDevice> OpenPath(const std::string& path);

    // The device of the last pick (none after a cancel), or one set with RememberPicked; the
    // connection screen starts from it.
    static std::shared_ptr<LinkDevice> lastPicked();
    static void RememberPicked(std::shared_ptr<LinkDevice> device);

    // Advances every connecting or connected device by one frame of `deltaSeconds`.
    static void Poll(float deltaSeconds);
    // The descriptors of the connected devices that can be waited on, and whether some device
    // moves only with the frame clock (see LinkDevice::needsFrames): an idle loop sleeps on
    // the first only when the second is false.
    static std::vector<int> ReadDescriptors();
    static bool NeedsFrames();
    // Polls from the runtime's input step with the frame time. Call again after a new runtime.
    static void AttachTo(Runtime& runtime);

    static void SetSimulatorSeed(std::uint32_t seed);
    // While scripted the simulated mat makes no random answers.
    static void SetScripted(bool scripted);
    // How the simulated mat answers drop-jump arm commands; a repeated-jump test turns its
    // rebounds on while it is open. Turning them on starts a new series from standing.
    static void SetSimulatorRebounds(const SimulatedRebounds& rebounds);
    // The connected simulated mats report `line` at the next Poll. False when none is connected.
    static bool InjectLine(const std::string& line);
    // The connected simulated mats go away at the next Poll. False when none is connected.
    static bool HangUpSimulated();

    // Closes every device and forgets listeners, picks and settings. For tests.
    static void ResetForTests();

private:
    friend class LinkDevice;

    static void Track(std::shared_ptr<LinkDevice> device);
    static void StartReceiving(const std::shared_ptr<LinkDevice>& device);
};

} // namespace Quenda::Platform
