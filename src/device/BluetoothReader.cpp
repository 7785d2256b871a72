// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/BluetoothReader.h"

#include "device/Ascii.h"
#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/WaitForFrame.h"

namespace Quenda {

using Platform::Log;

void BluetoothReader::Awake()
{
    // The first live reader stays the instance; a later one destroys itself before touching any
    // shared state.
    if (instance && instance.get() != this) {
        Platform::Runtime::Instance().Destroy(*this);
        return;
    }
    _audioSource = gameObject().GetComponent<Platform::AudioSource>();
    instance = Platform::ObjectHandle<BluetoothReader>(*this);
}

Platform::Routine BluetoothReader::ReadingRoutine(std::shared_ptr<Platform::LinkDevice> device)
{
    // The device is copied here before the next line moves it into the routine.
    _currentDevice = device;
    Platform::Routine routine = Reading(std::move(device), instance);
    OnReadingStarted.Emit();
    return routine;
}

namespace {

// Counts the routines that are running, also when one is destroyed before it finishes.
class RoutineCount {
public:
    explicit RoutineCount(int& count) : _count(count) { ++_count; }
    // The destructor runs when the coroutine's frame is destroyed, so an abandoned routine is
    // subtracted too.
    ~RoutineCount() { --_count; }
    RoutineCount(const RoutineCount&) = delete;
    RoutineCount& operator=(const RoutineCount&) = delete;

private:
    int& _count;
};

} // namespace

// Both parameters are taken by value, so the coroutine's frame keeps the device alive across its
// suspensions.
Platform::Routine BluetoothReader::Reading(
    std::shared_ptr<Platform::LinkDevice> device, Platform::ObjectHandle<BluetoothReader> reader)
{
    const RoutineCount running(_readingRoutines);
    // Starting from the current total means packets dropped before this routine began are not
    // reported.
    std::size_t dropped = device->droppedPackets();
    // Only the turns between idle and flowing are logged, so an idle link costs one line.
    bool idle = false;
    std::int64_t idleReads = 0;
    while (device->isReceiving()) {
        // A rise is reported once per turn, whatever its size: going from 2 to 5 between frames
        // emits one event.
        if (device->droppedPackets() != dropped) {
            dropped = device->droppedPackets();
            OnLineDropped.Emit();
        }
        if (!device->hasData()) {
            if (!idle)
                Log::Warning("El contenido NO esta disponible...");
            idle = true;
            ++idleReads;
        } else {
            if (idle)
                Log::Info("El contenido vuelve a estar disponible tras " + std::to_string(idleReads)
                    + " lecturas sin datos");
            idle = false;
            idleReads = 0;
            Log::Info("El contenido esta disponible...");
            const std::optional<Platform::Bytes> packet = device->read();
            // A failed or empty read counts as a lost line, and the loop carries on.
            if (!packet || packet->empty()) {
                Log::Error("El contenido no es valido.");
                OnLineDropped.Emit();
            } else {
                const std::string text = Ascii::Decode(*packet);
                Log::Info("El contenido recibido es: " + text);
                // The bound reader may have gone with its screen; the live one takes over.
                BluetoothReader* target = reader ? reader.get() : instance.get();
                // With no live reader the text is logged and then discarded.
                if (target != nullptr)
                    target->SetDataReceive(text);
            }
        }
        // Both branches reach this wait, so at most one packet is handled per frame. Without it,
        // the loop would hold the thread for as long as the device is receiving.
        co_await Platform::WaitForFrame{};
    }
}

void BluetoothReader::SetDataReceive(const std::string& content)
{
    // Without listeners the content is dropped silently, so the sound is played only for data that
    // was passed on.
    if (OnDataReceive.listenerCount() == 0)
        return;
    OnDataReceive.Emit(content);
    if (_audioSource)
        _audioSource->Play();
}

BluetoothReader& BluetoothReader::EnsureInstance(Platform::Runtime& runtime)
{
    if (instance)
        return *instance;
    Platform::ScreenObject& object = runtime.persistentRoot().AddChild("BluetoothReader");
    // The sound source is added before the reader because Awake looks for it on the same object.
    Platform::AudioSource& sound = object.AddComponent<Platform::AudioSource>();
    sound.clip = "pitido";
    BluetoothReader& reader = object.AddComponent<BluetoothReader>();
    // Outside a screen build the component may not be woken yet; make it the instance now.
    if (!instance) {
        reader._audioSource = sound;
        instance = Platform::ObjectHandle<BluetoothReader>(reader);
    }
    return reader;
}

void BluetoothReader::ResetForTests()
{
    // _readingRoutines is not reset, since routines still running lower it themselves when they
    // end.
    instance.reset();
    OnDataReceive.RemoveAll();
    OnLineDropped.RemoveAll();
    OnReadingStarted.RemoveAll();
    _currentDevice.reset();
}

} // namespace Quenda
