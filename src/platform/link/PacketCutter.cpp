// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/link/PacketCutter.h"

namespace Quenda::Platform {

// Splits a byte stream into packets and keeps an unfinished one in _pending between calls, so a
// line may arrive over several Feed calls. Once a run is too long, _discarding makes Feed ignore
// bytes up to the next terminator.
void PacketCutter::SetTerminator(std::optional<std::uint8_t> terminator)
{
    _terminator = terminator;
}

void PacketCutter::Reset()
{
    _pending.clear();
    _discarding = false;
}

std::size_t PacketCutter::Feed(const std::uint8_t* data, std::size_t size, std::deque<Bytes>& out)
{
    std::size_t overlong = 0;
    if (!_terminator) {
        // 2500 bytes give packets of 1024, 1024 and 452; no bytes give no packet.
        for (std::size_t start = 0; start < size; start += MaxPacket) {
            const std::size_t n = size - start < MaxPacket ? size - start : MaxPacket;
            out.emplace_back(data + start, data + start + n);
        }
        return 0;
    }
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t b = data[i];
        if (b == *_terminator) {
            // Two terminators in a row give an empty packet.
            if (!_discarding)
                out.push_back(std::move(_pending));
            _pending.clear();
            _discarding = false;
        } else if (!_discarding) {
            // 1024 bytes and then the terminator still pass; a 1025th byte drops the run.
            if (_pending.size() == MaxPacket) {
                _pending.clear();
                _pending.shrink_to_fit();
                _discarding = true;
                ++overlong;
            } else {
                _pending.push_back(b);
            }
        }
    }
    return overlong;
}

} // namespace Quenda::Platform
