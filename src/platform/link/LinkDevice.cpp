// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/link/LinkDevice.h"

#include "platform/link/LinkAdapter.h"
#include "platform/log/Log.h"

#include <string>

namespace Quenda::Platform {

// Runs a connection as a state machine that advances from Poll. A request goes from Requested,
// perhaps through Connecting, to Connected or back to Idle; the kind's overrides do the input and
// output, and Resolve turns their answers into states and events. While connected, Poll hands
// queued output to Exchange, cuts the bytes received into packets and queues them for read. The
// device must be owned by a shared_ptr, because tracking and events pass shared_from_this.
LinkDevice::LinkDevice(std::string name) : _name(std::move(name)) {}

LinkDevice::~LinkDevice() = default;

void LinkDevice::setTerminator(std::uint8_t terminator)
{
    _cutter.SetTerminator(terminator);
}

void LinkDevice::connect()
{
    if (_state != State::Idle)
        return;
    _state = State::Requested;
    // Lines left from the previous connection stay readable until here, since EndConnection keeps
    // them.
    _packets.clear();
    _lastError.clear();
    LinkAdapter::Track(shared_from_this());
}

void LinkDevice::close()
{
    if (_state == State::Connected) {
        EndConnection(false);
        return;
    }
    // A request not yet polled holds no resources, so only a started attempt is released; neither
    // case raises disconnected.
    if (_state == State::Connecting)
        Release();
    _state = State::Idle;
}

void LinkDevice::send(const Bytes& bytes)
{
    if (_state != State::Connected)
        return;
    _output.insert(_output.end(), bytes.begin(), bytes.end());
}

std::optional<Bytes> LinkDevice::read()
{
    if (_packets.empty())
        return std::nullopt;
    Bytes packet = std::move(_packets.front());
    _packets.pop_front();
    return packet;
}

bool LinkDevice::needsFrames() const
{
    if (_state == State::Idle)
        return false;
    // Packets and partial lines have already been taken from the descriptor, so it cannot be
    // relied on to wake a sleeping loop for them.
    return _state != State::Connected || timedWork() || !_output.empty() || !_packets.empty()
        || _cutter.PendingSize() > 0 || _cutter.discarding();
}

void LinkDevice::Poll(float deltaSeconds)
{
    // Keeps this device alive while its own handlers run.
    const std::shared_ptr<LinkDevice> self = shared_from_this();
    switch (_state) {
    case State::Idle:
        return;
    case State::Requested:
        Resolve(StartConnect());
        return;
    case State::Connecting:
        Resolve(ContinueConnect(deltaSeconds));
        return;
    case State::Connected:
        break;
    }
    _input.clear();
    const Transfer transfer = Exchange(deltaSeconds, _output, _input);
    if (!_input.empty()) {
        const std::size_t overlong = _cutter.Feed(_input.data(), _input.size(), _packets);
        for (std::size_t i = 0; i < overlong; ++i) {
            Log::Error("Paquete descartado en " + _name + ": más de "
                + std::to_string(PacketCutter::MaxPacket) + " bytes sin terminador.");
        }
        _dropped += overlong;
        // Any arriving byte restarts the wait, so the limit measures silence and not the age of
        // the line.
        _partialAge = 0.0f;
        // The reader takes one line per frame; a device that sends faster must not grow the
        // queue without bound. The oldest lines go first; a flood is logged once, when it starts.
        if (_packets.size() > MaxWaitingPackets) {
            // With 300 packets waiting, the 44 oldest go and 256 stay; these are not added to
            // _dropped.
            const std::size_t dropped = _packets.size() - MaxWaitingPackets;
            _packets.erase(_packets.begin(), _packets.begin() + static_cast<std::ptrdiff_t>(dropped));
            if (!_flooded) {
                Log::Error("Paquetes descartados en " + _name + ": llegan más líneas de las que se leen (máximo "
                    + std::to_string(MaxWaitingPackets) + " en espera).");
            }
            _flooded = true;
        } else if (_packets.empty()) {
            _flooded = false;
        }
    } else if (_cutter.PendingSize() > 0 || _cutter.discarding()) {
        // Bytes that wait for a terminator that does not come are a lost line.
        _partialAge += deltaSeconds;
        if (_partialAge >= PartialLineSeconds) {
            // An overlong run was counted when it began, so only a plain partial line is counted
            // here.
            if (!_cutter.discarding()) {
                Log::Warning("Línea sin terminador descartada en " + _name + ": "
                    + std::to_string(_cutter.PendingSize()) + " bytes");
                ++_dropped;
            }
            _cutter.Reset();
            _partialAge = 0.0f;
        }
    }
    // Lines that came together with the end are already queued and remain readable.
    if (transfer == Transfer::Ended && _state == State::Connected)
        EndConnection(true);
}

void LinkDevice::Resolve(Attempt attempt)
{
    switch (attempt) {
    case Attempt::Pending:
        _state = State::Connecting;
        return;
    case Attempt::Off:
        // Runs even when StartConnect failed at once, so a kind's Release must accept having
        // nothing open.
        Release();
        _state = State::Idle;
        if (_lastError.empty())
            _lastError = "el dispositivo no responde: " + _name;
        Log::Warning("El dispositivo no responde: " + _name);
        LinkAdapter::deviceOff.Emit(shared_from_this());
        return;
    case Attempt::Connected:
        _state = State::Connected;
        // Leftovers are cleared before the event, so bytes that a connected handler sends stay
        // queued for the next Poll.
        _output.clear();
        _cutter.Reset();
        _partialAge = 0.0f;
        _lastError.clear();
        _lost = false;
        Log::Info("Conexión abierta: " + _name);
        LinkAdapter::connected.Emit(shared_from_this());
        // A connected handler may already have closed the device again.
        if (_state == State::Connected) {
            _receiving = true;
            LinkAdapter::StartReceiving(shared_from_this());
        }
        return;
    }
}

void LinkDevice::EndConnection(bool lost)
{
    _lost = lost;
    Release();
    // Idle is set before the event, so a disconnected handler can call connect again.
    _state = State::Idle;
    _receiving = false;
    _output.clear();
    _cutter.Reset();
    if (lost)
        Log::Warning("Conexión perdida: " + _name);
    else
        Log::Info("Conexión cerrada: " + _name);
    LinkAdapter::disconnected.Emit(shared_from_this());
}

} // namespace Quenda::Platform
