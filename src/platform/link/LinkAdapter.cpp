// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/link/LinkAdapter.h"

#include "platform/link/BluetoothPairings.h"
#include "platform/link/LinkRoutineHost.h"
#include "platform/link/RfcommDevice.h"
#include "platform/link/SerialDevice.h"
#include "platform/link/SimulatedMat.h"
#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Time.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <glob.h>

namespace Quenda::Platform {

// Keeps the process-wide list of link devices and advances them from the runtime's input step,
// once AttachTo has hooked Poll to it. The picker takes a listing, turns the chosen entry into a
// device and hands it out through devicePicked; a device joins the active list only through Track,
// and leaves it when Poll finds it idle. Everything but the events sits in one AdapterState
// without a lock, so calls belong on the frame thread. The simulator calls either set options on
// SimulatedMat or look for connected mats in the active list.
LinkAdapter::DeviceEvent LinkAdapter::devicePicked;
LinkAdapter::DeviceEvent LinkAdapter::connected;
LinkAdapter::DeviceEvent LinkAdapter::disconnected;
LinkAdapter::DeviceEvent LinkAdapter::deviceOff;

namespace {

struct AdapterState {
    // Shares ownership, so a tracked device stays alive after its other holders let go, until Poll
    // removes it.
    std::vector<std::shared_ptr<LinkDevice>> active;
    // The listing as it was when the picker opened. PickDevice's index refers to this copy, so
    // devices plugged in or removed since do not shift it.
    std::vector<LinkDeviceEntry> pickerEntries;
    // Paths opened by the user's choice (--device), listed again while they exist.
    std::vector<std::string> openedPaths;
    std::shared_ptr<LinkDevice> lastPicked;
    bool pickerVisible = false;
};

// Built on first use, so it does not depend on the order in which static objects of different
// files are initialised.
AdapterState& State()
{
    static AdapterState state;
    return state;
}

// No match and a failed search both give an empty list. The result is freed in either case, after
// the paths have been copied into strings.
std::vector<std::string> Glob(const char* pattern)
{
    std::vector<std::string> paths;
    glob_t found{};
    if (::glob(pattern, 0, nullptr, &found) == 0) {
        for (std::size_t i = 0; i < found.gl_pathc; ++i)
            paths.emplace_back(found.gl_pathv[i]);
    }
    ::globfree(&found);
    return paths;
}

// Finds the host object under the persistent root, or creates it, and adds the component if the
// object lacks it. It is looked up on each call, so no reference is kept here between calls.
LinkRoutineHost& RoutineHost()
{
    ScreenObject& root = Runtime::Instance().persistentRoot();
    ScreenObject* host = root.Find(LinkRoutineHost::ObjectName);
    if (host == nullptr) {
        host = &root.AddChild(LinkRoutineHost::ObjectName);
        return host->AddComponent<LinkRoutineHost>();
    }
    LinkRoutineHost* component = host->GetComponent<LinkRoutineHost>();
    return component ? *component : host->AddComponent<LinkRoutineHost>();
}

} // namespace

void LinkAdapter::requestEnable()
{
    Log::Info("El Bluetooth lo gestiona el sistema; no hace falta activarlo desde Quenda.");
}

void LinkAdapter::showDevicePicker()
{
    State().pickerEntries = AvailableDevices();
    State().pickerVisible = true;
}

bool LinkAdapter::pickerVisible()
{
    return State().pickerVisible;
}

const std::vector<LinkDeviceEntry>& LinkAdapter::pickerEntries()
{
    return State().pickerEntries;
}

void LinkAdapter::CancelPicker()
{
    State().pickerVisible = false;
}

void LinkAdapter::PickDevice(std::optional<std::size_t> index)
{
    AdapterState& state = State();
    state.pickerVisible = false;
    std::shared_ptr<LinkDevice> device;
    if (index && *index < state.pickerEntries.size())
        device = CreateDevice(state.pickerEntries[*index]);
    // The picker is closed and the choice stored before the event, so handlers already see the
    // final state. After a cancel the device is null, which also clears the previous choice.
    state.lastPicked = device;
    devicePicked.Emit(device);
}

std::vector<LinkDeviceEntry> LinkAdapter::AvailableDevices()
{
    std::vector<LinkDeviceEntry> entries;
    entries.push_back({LinkDeviceEntry::Kind::Simulator, SimulatedMat::DisplayName, ""});
    for (const char* pattern : {"/dev/rfcomm*", "/dev/ttyUSB*", "/dev/ttyACM*"}) {
        for (const std::string& path : Glob(pattern))
            entries.push_back({LinkDeviceEntry::Kind::Serial, path, path});
    }
    for (const std::string& path : State().openedPaths) {
        // An opened /dev/ttyUSB0 is already in the list through its pattern and is skipped, while
        // /dev/pts/3 matches none and is added here.
        const bool listed = std::any_of(entries.begin(), entries.end(),
                                        [&path](const LinkDeviceEntry& entry) { return entry.address == path; });
        std::error_code error;
        // With an error code the check does not throw; a path that cannot be examined counts as
        // absent.
        if (!listed && std::filesystem::exists(path, error))
            entries.push_back({LinkDeviceEntry::Kind::Serial, path, path});
    }
    for (LinkDeviceEntry& paired : BluetoothPairings::List())
        entries.push_back(std::move(paired));
    return entries;
}

std::shared_ptr<LinkDevice> LinkAdapter::CreateDevice(const LinkDeviceEntry& entry)
{
    switch (entry.kind) {
    case LinkDeviceEntry::Kind::Simulator:
        return SimulatedMat::Create();
    case LinkDeviceEntry::Kind::Serial:
        return SerialDevice::Create(entry.address, SerialDevice::DefaultBaudRate);
    case LinkDeviceEntry::Kind::Bluetooth:
        return RfcommDevice::Create(entry.name, entry.address);
    }
    // Reached only by a kind without a case above; the caller then gets no device.
    return nullptr;
}

std::shared_ptr<LinkDevice> LinkAdapter::OpenPath(const std::string& path)
{
    std::vector<std::string>& opened = State().openedPaths;
    // The path is remembered once however often it is opened, and before anything shows whether
    // the device will connect.
    if (std::find(opened.begin(), opened.end(), path) == opened.end())
        opened.push_back(path);
    return SerialDevice::Create(path, SerialDevice::DefaultBaudRate);
}

std::shared_ptr<LinkDevice> LinkAdapter::lastPicked()
{
    return State().lastPicked;
}

void LinkAdapter::RememberPicked(std::shared_ptr<LinkDevice> device)
{
    State().lastPicked = std::move(device);
}

void LinkAdapter::Poll(float deltaSeconds)
{
    // Handlers may connect or close devices while we go; work on a snapshot, kept on the stack
    // for the usual one or two devices since this runs every frame.
    const auto& current = State().active;
    constexpr std::size_t OnStack = 4;
    if (current.size() <= OnStack) {
        // Slots beyond the current devices stay null, hence the test in the loop: two devices fill
        // slots 0 and 1 and leave 2 and 3 empty. The copies also keep each device alive during its
        // own Poll if a handler drops it.
        std::array<std::shared_ptr<LinkDevice>, OnStack> devices;
        std::copy(current.begin(), current.end(), devices.begin());
        for (const std::shared_ptr<LinkDevice>& device : devices)
            if (device)
                device->Poll(deltaSeconds);
    } else {
        const std::vector<std::shared_ptr<LinkDevice>> devices = current;
        for (const std::shared_ptr<LinkDevice>& device : devices)
            device->Poll(deltaSeconds);
    }
    // Sweeps the live list, not the snapshot. A device tracked by a handler during the loop
    // therefore stays if it is not idle, and gets its first Poll on the next call.
    auto& active = State().active;
    active.erase(std::remove_if(active.begin(), active.end(),
                     [](const std::shared_ptr<LinkDevice>& device) { return device->isIdle(); }),
        active.end());
}

std::vector<int> LinkAdapter::ReadDescriptors()
{
    std::vector<int> descriptors;
    // A negative descriptor means there is nothing to wait on, so the result can be shorter than
    // the active list.
    for (const std::shared_ptr<LinkDevice>& device : State().active)
        if (const int fd = device->readDescriptor(); fd >= 0)
            descriptors.push_back(fd);
    return descriptors;
}

bool LinkAdapter::NeedsFrames()
{
    const auto& active = State().active;
    return std::any_of(active.begin(), active.end(),
        [](const std::shared_ptr<LinkDevice>& device) { return device->needsFrames(); });
}

void LinkAdapter::AttachTo(Runtime& runtime)
{
    // The frame time is read each time the step runs, not when attaching. Each call adds a
    // handler, so attach once per runtime.
    runtime.onInputStep.Add([] { Poll(Time::deltaTime()); });
}

void LinkAdapter::SetSimulatorSeed(std::uint32_t seed)
{
    SimulatedMat::SetSeed(seed);
}

void LinkAdapter::SetScripted(bool scripted)
{
    SimulatedMat::SetScripted(scripted);
}

void LinkAdapter::SetSimulatorRebounds(const SimulatedRebounds& rebounds)
{
    SimulatedMat::SetRebounds(rebounds);
}

bool LinkAdapter::InjectLine(const std::string& line)
{
    bool injected = false;
    for (const std::shared_ptr<LinkDevice>& device : State().active) {
        // The cast gives null for real devices, so the line reaches only simulated mats, and each
        // connected one gets it.
        auto* mat = dynamic_cast<SimulatedMat*>(device.get());
        if (mat != nullptr && mat->isConnected()) {
            mat->Inject(line);
            injected = true;
        }
    }
    if (!injected)
        Log::Warning("No hay simulador de plataforma conectado para la línea: " + line);
    return injected;
}

bool LinkAdapter::HangUpSimulated()
{
    bool found = false;
    for (const std::shared_ptr<LinkDevice>& device : State().active) {
        auto* mat = dynamic_cast<SimulatedMat*>(device.get());
        if (mat != nullptr && mat->isConnected()) {
            mat->HangUp();
            found = true;
        }
    }
    return found;
}

void LinkAdapter::ResetForTests()
{
    // Listeners go first, so closing the devices below does not call them.
    devicePicked.RemoveAll();
    connected.RemoveAll();
    disconnected.RemoveAll();
    deviceOff.RemoveAll();
    // A copy, because closing a device may change the active list while the loop runs.
    const std::vector<std::shared_ptr<LinkDevice>> devices = State().active;
    for (const std::shared_ptr<LinkDevice>& device : devices)
        device->close();
    State() = AdapterState{};
    SimulatedMat::SetScripted(false);
    SimulatedMat::SetRebounds({});
    SimulatedMat::SetSeed(1u);
}

void LinkAdapter::Track(std::shared_ptr<LinkDevice> device)
{
    auto& active = State().active;
    // Tracking the same device again changes nothing; a second entry would make Poll advance it
    // twice per frame.
    if (std::find(active.begin(), active.end(), device) == active.end())
        active.push_back(std::move(device));
}

void LinkAdapter::StartReceiving(const std::shared_ptr<LinkDevice>& device)
{
    // Receiving is optional: a device without a routine, or one whose factory returns an invalid
    // routine, is left without one and no error is raised.
    if (!device->receiveRoutine)
        return;
    Routine routine = device->receiveRoutine(device);
    if (!routine.valid())
        return;
    RoutineHost().StartRoutine(std::move(routine));
}

} // namespace Quenda::Platform
