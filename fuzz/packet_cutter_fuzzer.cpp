// SPDX-License-Identifier: GPL-3.0-or-later
// The packet cutter on arbitrary bytes fed in arbitrary chunks: packets never hold the
// terminator or exceed the limit, the partial packet stays bounded, and how the stream was
// chunked changes nothing.

#include <cstdint>
#include <cstdlib>
#include <deque>

#include <fuzzer/FuzzedDataProvider.h>

#include "platform/link/PacketCutter.h"

using Quenda::Platform::Bytes;
using Quenda::Platform::PacketCutter;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const bool lineFeed = input.ConsumeBool();
    const std::uint8_t terminator = lineFeed ? std::uint8_t{'\n'} : input.ConsumeIntegral<std::uint8_t>();
    // Chunk sizes come from the front of the input, the stream from the rest.
    std::vector<std::size_t> chunks;
    const std::size_t chunkCount = input.ConsumeIntegralInRange<std::size_t>(0, 64);
    for (std::size_t i = 0; i < chunkCount; ++i) chunks.push_back(input.ConsumeIntegralInRange<std::size_t>(1, 3000));
    const Bytes stream = input.ConsumeRemainingBytes<std::uint8_t>();

    PacketCutter whole;
    whole.SetTerminator(terminator);
    std::deque<Bytes> expected;
    const std::size_t expectedDropped = whole.Feed(stream.data(), stream.size(), expected);

    PacketCutter chunked;
    chunked.SetTerminator(terminator);
    std::deque<Bytes> packets;
    std::size_t dropped = 0;
    std::size_t offset = 0;
    for (std::size_t i = 0; offset < stream.size(); ++i) {
        const std::size_t n = std::min(chunks.empty() ? stream.size() : chunks[i % chunks.size()], stream.size() - offset);
        dropped += chunked.Feed(stream.data() + offset, n, packets);
        offset += n;
        if (chunked.PendingSize() > PacketCutter::MaxPacket) std::abort();
    }

    for (const Bytes& packet : packets) {
        if (packet.size() > PacketCutter::MaxPacket) std::abort();
        for (const std::uint8_t byte : packet) {
            if (byte == terminator) std::abort();
        }
    }
    if (packets != expected || dropped != expectedDropped || chunked.PendingSize() != whole.PendingSize()) std::abort();
    return 0;
}
