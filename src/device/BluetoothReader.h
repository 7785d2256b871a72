// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/controls/AudioSource.h"
#include "platform/link/LinkDevice.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/ObjectHandle.h"
#include "platform/runtime/Routine.h"

#include <memory>
#include <string>

namespace Quenda::Platform {
class Runtime;
}

namespace Quenda {

// The single process-wide reader: the first one created. Its reading routine takes one packet
// per frame from the receiving device and hands each line to the subscribers of OnDataReceive,
// with a short sound. It also knows the device commands go to (CurrentDevice).
class BluetoothReader : public Platform::Component {
public:
    static inline Platform::ObjectHandle<BluetoothReader> instance;
    static inline Platform::Event<std::string> OnDataReceive;
    // A line was lost on the way (overlong, without its terminator, or empty): an engine that
    // waits for a jump arms the device again.
    static inline Platform::Event<> OnLineDropped;
    // The reading routine has just started on CurrentDevice (a connection, or a reconnection).
    static inline Platform::Event<> OnReadingStarted;

    // The device on which receiving started most recently; none before the first start. Never
    // cleared, so commands after a disconnection go to the closed connection, harmlessly.
    static std::shared_ptr<Platform::LinkDevice> CurrentDevice() { return _currentDevice; }
    // True while a reading routine runs on CurrentDevice: lines from it reach the subscribers.
    static bool isReading() { return _readingRoutines > 0 && _currentDevice && _currentDevice->isReceiving(); }

    // What every picked device gets as its receiveRoutine: makes `device` the current device and
    // returns its reading routine, bound to the reader that is instance now.
    static Platform::Routine ReadingRoutine(std::shared_ptr<Platform::LinkDevice> device);

    // Calls the subscribers with `content` and plays the sound; nothing without subscribers.
    void SetDataReceive(const std::string& content);

    // A reader on an object that survives screen loads, with its sound player, unless a live
    // reader exists already. The reading routine is bound to it, so it must outlive screens.
    static BluetoothReader& EnsureInstance(Platform::Runtime& runtime);

    // Forgets the instance, the subscribers and the current device. For tests.
    static void ResetForTests();

    Platform::ObjectHandle<Platform::AudioSource> audioSource() const { return _audioSource; }

protected:
    void Awake() override;

private:
    static Platform::Routine Reading(
        std::shared_ptr<Platform::LinkDevice> device, Platform::ObjectHandle<BluetoothReader> reader);

    static inline std::shared_ptr<Platform::LinkDevice> _currentDevice;
    static inline int _readingRoutines = 0;
    Platform::ObjectHandle<Platform::AudioSource> _audioSource;
};

} // namespace Quenda
