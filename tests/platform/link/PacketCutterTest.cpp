// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/link/PacketCutter.h"

#include <gtest/gtest.h>

#include <string>

using Quenda::Platform::Bytes;
using Quenda::Platform::PacketCutter;

namespace {

// Feeds text to a packet cutter in chunks and checks which packets come out. Each call returns
// only the packets completed by its own chunk, while the cutter keeps an unfinished rest for the
// next call, so tests reuse one cutter to split a packet. The count Feed returns goes to the
// optional overlong argument.
std::deque<Bytes> Cut(PacketCutter& cutter, const std::string& text, std::size_t* overlong = nullptr)
{
    std::deque<Bytes> out;
    const std::size_t n = cutter.Feed(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), out);
    if (overlong)
        *overlong = n;
    return out;
}

std::string Text(const Bytes& b)
{
    return std::string(b.begin(), b.end());
}

} // namespace

TEST(PacketCutter, CutsAtTerminatorAcrossChunksWithoutKeepingIt)
{
    PacketCutter cutter;
    cutter.SetTerminator('\n');
    auto first = Cut(cutter, "0.4");
    EXPECT_TRUE(first.empty());
    auto rest = Cut(cutter, "5\n0.2 0.3\r\n\n");
    ASSERT_EQ(rest.size(), 3u);
    EXPECT_EQ(Text(rest[0]), "0.45");
    // Only the terminator is cut off, so the carriage return stays; the second line feed in a row
    // gives an empty packet.
    EXPECT_EQ(Text(rest[1]), "0.2 0.3\r");
    EXPECT_EQ(Text(rest[2]), "");
}

TEST(PacketCutter, DropsAnOverlongRunUpToTheNextTerminatorAndGoesOn)
{
    PacketCutter cutter;
    cutter.SetTerminator('\n');
    std::size_t overlong = 0;
    auto none = Cut(cutter, std::string(2000, 'x'), &overlong);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(overlong, 1u);
    EXPECT_LE(cutter.PendingSize(), PacketCutter::MaxPacket);
    auto after = Cut(cutter, "tail\n0.5\n", &overlong);
    // The run was counted when it passed the cap, so its tail is dropped without being counted
    // again.
    EXPECT_EQ(overlong, 0u);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(Text(after[0]), "0.5");
}

TEST(PacketCutter, KeepsAPacketOfExactlyTheCap)
{
    PacketCutter cutter;
    cutter.SetTerminator('\n');
    std::size_t overlong = 0;
    // The terminator does not count towards the cap.
    auto out = Cut(cutter, std::string(PacketCutter::MaxPacket, 'a') + "\n", &overlong);
    EXPECT_EQ(overlong, 0u);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].size(), PacketCutter::MaxPacket);
}

TEST(PacketCutter, WithoutTerminatorEachChunkIsAPacket)
{
    PacketCutter cutter;
    auto out = Cut(cutter, "ab\ncd");
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(Text(out[0]), "ab\ncd");
}
