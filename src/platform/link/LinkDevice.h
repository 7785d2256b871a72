// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/link/Bytes.h"
#include "platform/link/PacketCutter.h"
#include "platform/runtime/Routine.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Quenda::Platform {

// One remote device of the serial link. All work happens in Poll, which LinkAdapter::Poll calls
// once per frame on the frame thread; nothing here blocks. A kind of device (simulated mat,
// serial tty, RFCOMM socket) supplies the connection and the byte transfer.
class LinkDevice : public std::enable_shared_from_this<LinkDevice> {
public:
    // Packets waiting to be read at the most; the oldest are dropped beyond it.
    static constexpr std::size_t MaxWaitingPackets = 256;
    // Seconds of the frame clock after which the start of a line that never got its terminator
    // is dropped: a mat that lost a byte must not leave the run waiting.
    static constexpr float PartialLineSeconds = 1.0f;

    using ReceiveRoutine = std::function<Routine(std::shared_ptr<LinkDevice>)>;

    virtual ~LinkDevice();
    LinkDevice(const LinkDevice&) = delete;
    LinkDevice& operator=(const LinkDevice&) = delete;

    const std::string& name() const { return _name; }

    // From then on incoming bytes are cut into packets at this byte (kept out of the packet).
    void setTerminator(std::uint8_t terminator);

    // Called once with this device when receiving starts after a successful connection; the
    // returned routine runs once per frame until it finishes.
    ReceiveRoutine receiveRoutine;

    // Starts connecting; `connected` or `deviceOff` follows from a later Poll. Ignored while
    // connecting or connected.
    void connect();
    // Ends the connection; `disconnected` is raised when one was open.
    void close();
    // Queues the bytes; they are written without blocking from Poll. Dropped when not connected.
    void send(const Bytes& bytes);

    bool isReceiving() const { return _receiving; }
    bool hasData() const { return !_packets.empty(); }
    std::size_t waitingPackets() const { return _packets.size(); }
    // The oldest waiting packet, or nothing.
    std::optional<Bytes> read();
    bool isConnected() const { return _state == State::Connected; }
    bool isConnecting() const { return _state == State::Requested || _state == State::Connecting; }
    // Lines lost on the way since the device was created: overlong runs and lines left without
    // their terminator. The reader tells the engines, which arm the device again.
    std::size_t droppedPackets() const { return _dropped; }
    // Why the last connection attempt failed, in words ("permiso denegado en /dev/ttyUSB0");
    // empty after a success.
    const std::string& lastError() const { return _lastError; }
    // The last connection ended without close(): the device went away.
    bool lost() const { return _lost; }

    // Service side.
    void Poll(float deltaSeconds);
    bool isIdle() const { return _state == State::Idle; }
    std::size_t pendingOutput() const { return _output.size(); }
    std::size_t bufferedInput() const { return _cutter.PendingSize(); }
    // The descriptor that becomes readable when the connected device sends, so that an idle
    // loop can sleep on it; -1 for a kind that has none (the simulated mat) or while not
    // connected.
    virtual int readDescriptor() const { return -1; }
    // Whether only the frame clock moves this device on: connecting, output to write, a line
    // begun or lines not yet read, or work of the kind's own under way (timedWork).
    bool needsFrames() const;

protected:
    enum class Attempt { Pending, Connected, Off };
    enum class Transfer { Open, Ended };

    explicit LinkDevice(std::string name);

    // Kinds name the cause of a failed attempt before they report Off.
    void SetLastError(std::string cause) { _lastError = std::move(cause); }

    // Begins a connection attempt (first Poll after connect()).
    virtual Attempt StartConnect() = 0;
    // Advances an attempt that StartConnect left pending.
    virtual Attempt ContinueConnect(float deltaSeconds) = 0;
    // Writes what it can of `output` (erasing what was written) and appends what it reads to
    // `input`, without blocking. Ended when the connection is over (end of file, hang-up, error).
    virtual Transfer Exchange(float deltaSeconds, Bytes& output, Bytes& input) = 0;
    // Releases the connection's resources.
    virtual void Release() = 0;
    // Whether the connected kind has something under way that only frames move on; a kind
    // without a descriptor to wait on is taken to have, unless it says otherwise.
    virtual bool timedWork() const { return readDescriptor() < 0; }

private:
    enum class State { Idle, Requested, Connecting, Connected };

    void Resolve(Attempt attempt);
    void EndConnection(bool lost);

    std::string _name;
    PacketCutter _cutter;
    std::deque<Bytes> _packets;
    bool _flooded = false;
    Bytes _output;
    Bytes _input;
    State _state = State::Idle;
    bool _receiving = false;
    std::size_t _dropped = 0;
    float _partialAge = 0.0f;
    std::string _lastError;
    bool _lost = false;
};

} // namespace Quenda::Platform
