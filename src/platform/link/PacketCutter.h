// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/link/Bytes.h"

#include <cstddef>
#include <deque>
#include <optional>

namespace Quenda::Platform {

// Cuts an incoming byte stream into packets at a terminator byte. A packet does not keep its
// terminator. A run longer than MaxPacket without a terminator is dropped whole (up to the next
// terminator), so a broken device cannot grow memory without bound.
class PacketCutter {
public:
    static constexpr std::size_t MaxPacket = 1024;

    void SetTerminator(std::optional<std::uint8_t> terminator);

    // Appends complete packets to `out`; returns how many overlong runs began in these bytes.
    // Without a terminator every call yields its bytes as one packet.
    std::size_t Feed(const std::uint8_t* data, std::size_t size, std::deque<Bytes>& out);

    std::optional<std::uint8_t> terminator() const { return _terminator; }
    std::size_t PendingSize() const { return _pending.size(); }
    // Inside an overlong run, dropping bytes until the next terminator.
    bool discarding() const { return _discarding; }
    // Forgets a partial packet (a new connection starts a new stream).
    void Reset();

private:
    std::optional<std::uint8_t> _terminator;
    Bytes _pending;
    bool _discarding = false;
};

} // namespace Quenda::Platform
