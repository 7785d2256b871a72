// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/EmulatorProcess.h"
#include "platform/link/LinkAdapter.h"
#include "platform/link/LinkTestSupport.h"
#include "platform/log/LogCapture.h"
#include "support/ProcessStateTest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

using namespace Quenda::Platform;
using Quenda::Testing::EmulatorProcess;
using Quenda::Testing::PollUntil;

namespace {

// Drives a serial link device against an emulator process over a pseudo-terminal and checks the
// bytes, packets and events that come out. The usual path is to start the emulator with its
// scripted answers, open its slave path through Connect, send a command ending in a newline, then
// poll until a packet or event shows up. The fixture's counters are fed by the adapter's static
// events, so they count events from any device. The record file is the emulator's own copy of what
// it received and is read back to check the sending side.
std::string Text(const Bytes& b)
{
    return std::string(b.begin(), b.end());
}

// A serial device on the emulator's pseudo-terminal, with the adapter's events counted.
class SerialDeviceTest : public Quenda::Testing::ProcessStateTest {
protected:
    void SetUp() override
    {
        ProcessStateTest::SetUp();
        // The handlers ignore which device raised the event and capture the fixture itself. Each
        // test therefore works with one device, or the counts could not be tied to it.
        LinkAdapter::connected.Add([this](std::shared_ptr<LinkDevice>) { ++connectedCount; });
        LinkAdapter::disconnected.Add([this](std::shared_ptr<LinkDevice>) { ++disconnectedCount; });
        LinkAdapter::deviceOff.Add([this](std::shared_ptr<LinkDevice>) { ++offCount; });
        // Process id plus test name keeps the path apart both for test processes running at the
        // same time and for tests within one process.
        record = std::filesystem::temp_directory_path()
            / ("quenda-link-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so a file left by an earlier run could otherwise be
        // read as this test's bytes. Removing a path that does not exist is not an error.
        std::filesystem::remove(record);
    }
    void TearDown() override
    {
        ProcessStateTest::TearDown();
        std::filesystem::remove(record);
    }

    // Sets the terminator before connecting, so that it is already in place when the first bytes
    // arrive. The check is EXPECT and not ASSERT because ASSERT returns without a value, which a
    // function with a result cannot do; on a timeout the caller still gets the device,
    // unconnected.
    std::shared_ptr<LinkDevice> Connect(EmulatorProcess& emulator)
    {
        auto device = LinkAdapter::OpenPath(emulator.slavePath());
        device->setTerminator('\n');
        device->connect();
        EXPECT_TRUE(PollUntil([&] { return device->isConnected(); }));
        return device;
    }

    // Reads the whole file afresh at each call, which lets it serve as a polling condition. A file
    // that is not there yet gives an empty string, so polling may start before the emulator has
    // written anything.
    std::string Recorded() const
    {
        std::ifstream in(record, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // GoogleTest builds a new fixture object for each test, so the counts start from zero every
    // time.
    int connectedCount = 0;
    int disconnectedCount = 0;
    int offCount = 0;
    std::filesystem::path record;
};

} // namespace

TEST_F(SerialDeviceTest, ArmCommandsArriveUnchangedOnTheFarSide)
{
    // The record option gives the emulator the fixture's path, which is where Recorded() looks.
    EmulatorProcess emulator({"--delay", "0", "--answer", "0.5", "--record", record.string()});
    auto device = Connect(emulator);
    EXPECT_EQ(connectedCount, 1);
    EXPECT_TRUE(device->isReceiving());
    device->send({0x31, 0x0A});
    // Waiting for the answer puts the second command after the first has made its full round trip,
    // so the two are not sent as one burst.
    ASSERT_TRUE(PollUntil([&] { return device->hasData(); }));
    device->send({0x32, 0x0A});
    // The two commands are two bytes each, 4 in total. Using >= instead of == lets surplus bytes
    // end the wait and then fail in the exact comparison, rather than run into the timeout.
    ASSERT_TRUE(PollUntil([&] { return Recorded().size() >= 4; }));
    EXPECT_EQ(Recorded(), std::string("\x31\x0A\x32\x0A"));
    EXPECT_EQ(device->pendingOutput(), 0u);
}

TEST_F(SerialDeviceTest, BurstBecomesPacketsInOrderAndCrStaysBeforeTheCut)
{
    // One command brings three answers back to back, each ended by CR LF. Only the LF is the
    // terminator, so "0.41\r\n" must come out as "0.41\r".
    EmulatorProcess emulator({"--delay", "0", "--burst", "3", "--crlf", "--answer", "0.41", "--answer",
        "0.42", "--answer", "0.43"});
    auto device = Connect(emulator);
    device->send({'1', '\n'});
    std::vector<std::string> lines;
    // Packets may arrive over several polls. The vector lives outside the lambda and each pass
    // empties the device into it, so the order of arrival is kept.
    ASSERT_TRUE(PollUntil([&] {
        while (auto packet = device->read())
            lines.push_back(Text(*packet));
        return lines.size() >= 3;
    }));
    EXPECT_EQ(lines, (std::vector<std::string>{"0.41\r", "0.42\r", "0.43\r"}));
}

TEST_F(SerialDeviceTest, GarbageAndAnOverlongRunAreDroppedWithAnErrorAndReadingGoesOn)
{
    // The capture starts before the emulator, so no error logged during the exchange can be
    // missed.
    LogCapture log;
    // The 2000 bytes of garbage exceed the 1024-byte bound on buffered input, which is what forces
    // the drop.
    EmulatorProcess emulator({"--delay", "0", "--garbage", "2000", "--answer", "0.5"});
    auto device = Connect(emulator);
    device->send({'1', '\n'});
    // The second command must wait for this error: only then is the overlong run known to have
    // been dropped.
    ASSERT_TRUE(PollUntil([&] { return log.Contains(LogLevel::Error, "1024"); }));
    // The line after the garbage run belongs to the dropped run; the next answer arrives whole.
    device->send({'1', '\n'});
    std::optional<Bytes> packet;
    ASSERT_TRUE(PollUntil([&] { return device->hasData(); }));
    packet = device->read();
    ASSERT_TRUE(packet);
    EXPECT_EQ(Text(*packet), "0.5");
    EXPECT_LE(device->bufferedInput(), 1024u);
    EXPECT_TRUE(device->isConnected());
}

TEST_F(SerialDeviceTest, HangUpEndsTheConnectionOnceAndLaterUseIsHarmless)
{
    EmulatorProcess emulator({"--delay", "0", "--answer", "0.5", "--hangup-after", "1"});
    auto device = Connect(emulator);
    device->send({'1', '\n'});
    ASSERT_TRUE(PollUntil([&] { return disconnectedCount > 0; }));
    EXPECT_FALSE(device->isReceiving());
    EXPECT_FALSE(device->isConnected());
    // The condition is never true, so this polls for its whole limit and gives a second
    // disconnected event the chance to arrive. The result is ignored on purpose.
    PollUntil([] { return false; }, 0.2);
    EXPECT_EQ(disconnectedCount, 1);
    // On a device that has hung up, send, close and read must raise neither another disconnected
    // event nor a device-off event.
    device->send({'1', '\n'});
    device->close();
    (void)device->read();
    EXPECT_EQ(disconnectedCount, 1);
    EXPECT_EQ(offCount, 0);
}

TEST_F(SerialDeviceTest, CloseRaisesDisconnectedAndTheDeviceCanConnectAgain)
{
    EmulatorProcess emulator({"--delay", "0", "--answer", "0.5"});
    auto device = Connect(emulator);
    // The count is checked straight after close() with no polling between, so the event has to be
    // raised inside the call.
    device->close();
    EXPECT_EQ(disconnectedCount, 1);
    EXPECT_FALSE(device->isReceiving());
    // The same object is connected again without setting the terminator, so the clean "0.5" below
    // also shows that the setting outlives a close.
    device->connect();
    ASSERT_TRUE(PollUntil([&] { return device->isConnected(); }));
    EXPECT_EQ(connectedCount, 2);
    device->send({'1', '\n'});
    ASSERT_TRUE(PollUntil([&] { return device->hasData(); }));
    EXPECT_EQ(Text(*device->read()), "0.5");
}

TEST_F(SerialDeviceTest, PathThatCannotBeOpenedReportsTheDeviceOff)
{
    // Opening a bad path still returns a device. The failure is reported after connect(), through
    // deviceOff, and later sends and reads simply have no effect or result.
    auto device = LinkAdapter::OpenPath("/nonexistent/quenda-tty");
    device->connect();
    ASSERT_TRUE(PollUntil([&] { return offCount > 0; }, 1.0));
    EXPECT_EQ(connectedCount, 0);
    EXPECT_FALSE(device->isConnected());
    device->send({'1', '\n'});
    EXPECT_FALSE(device->read());
}

TEST_F(SerialDeviceTest, TheReboundModeAnswersEachArmWithTheNextReboundTiringAndOneImpossible)
{
    // Five per cent tiring, with the fourth rebound made impossible; six arm commands cover the
    // rebounds before and after it.
    EmulatorProcess emulator({"--rebound", "--delay", "0", "--seed", "7", "--tire", "5", "--impossible", "4"});
    auto device = Connect(emulator);
    std::vector<std::pair<double, double>> rebotes;
    for (int i = 0; i < 6; ++i) {
        device->send({0x32, 0x0A});
        ASSERT_TRUE(PollUntil([&] { return device->hasData(); }));
        // The fatal checks in this loop leave the test at once, so the indexing further down can
        // rely on six entries.
        const auto packet = device->read();
        ASSERT_TRUE(packet);
        double contacto = 0;
        double vuelo = 0;
        // A return of 2 means both numbers were read, contact first and flight second.
        ASSERT_EQ(std::sscanf(Text(*packet).c_str(), "%lf %lf", &contacto, &vuelo), 2) << Text(*packet);
        rebotes.emplace_back(contacto, vuelo);
    }
    // The athlete stands on the mat before the first take-off.
    EXPECT_GE(rebotes[0].first, 1.0);
    // Starts at 1 because the first contact includes the standing time. Index 3 is included: the
    // impossible rebound has an ordinary contact, and only its flight is out of range.
    for (std::size_t i = 1; i < rebotes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(rebotes[i].first, 0.18);
        EXPECT_LE(rebotes[i].first, 0.28);
    }
    EXPECT_DOUBLE_EQ(rebotes[3].second, 1.9) << "the impossible rebound";
    // 5 % of the flight lost at each rebound: the fifth and sixth fly at most 80 % and 75 % of 550 ms.
    EXPECT_LE(rebotes[4].second, 0.55 * 0.80 + 0.0005);
    // Five rebounds came before the sixth, so 5 x 5 % = 25 % is lost: at most 0.4125 s. The added
    // 0.0005 leaves room for rounding in the third decimal.
    EXPECT_LE(rebotes[5].second, 0.55 * 0.75 + 0.0005);
    EXPECT_LT(rebotes[5].second, rebotes[0].second);
}
