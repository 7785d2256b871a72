// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/DeviceFixture.h"
#include "device/LineaMedicion.h"
#include "support/EmulatorProcess.h"
#include "platform/link/SimulatedMat.h"
#include "platform/log/LogCapture.h"
#include "platform/runtime/Time.h"

#include <string>
#include <vector>

using namespace Quenda;
using namespace Quenda::Platform;
using Quenda::Testing::EmulatorProcess;

namespace {

// Follows received lines from the device to the subscribers of OnDataReceive. The reader hands out
// at most one line per frame and plays its sound for a delivered line only. Bytes come from an
// emulator process, where the tests wait with FramesUntil because another process sets the pace,
// or from a simulated mat, where a fixed number of frames is enough. A device is prepared before
// it connects, and it becomes the reader's current device when receiving starts, not when it is
// picked.
class BluetoothReaderTest : public Quenda::Testing::DeviceFixture {
protected:
    // Prepares the device before connecting it and returns once it receives. The wait uses EXPECT
    // because ASSERT needs a function returning void, so after a time-out the caller goes on with
    // a device that is not receiving.
    std::shared_ptr<LinkDevice> ConnectTo(EmulatorProcess& emulator)
    {
        auto device = LinkAdapter::OpenPath(emulator.slavePath());
        BluetoothManager::PrepararDispositivo(*device);
        device->connect();
        EXPECT_TRUE(FramesUntil([&] { return device->isReceiving(); }));
        return device;
    }

    struct Delivery {
        std::int64_t frame;
        std::string text;
    };

    // The handler holds a reference to out, so the vector must live as long as lines can still be
    // delivered.
    int Subscribe(std::vector<Delivery>& out)
    {
        return BluetoothReader::OnDataReceive.Add(
            [&out](std::string text) { out.push_back({Time::frameCount(), std::move(text)}); });
    }
};

} // namespace

TEST_F(BluetoothReaderTest, BurstOfThreeLinesIsDeliveredOnThreeSuccessiveFramesWithOneSoundEach)
{
    EmulatorProcess emulator({"--delay", "0", "--burst", "3", "--answer", "0.41", "--answer", "0.42",
        "--answer", "0.43"});
    auto device = ConnectTo(emulator);
    std::vector<Delivery> got;
    Subscribe(got);
    device->send({'1', '\n'});
    ASSERT_TRUE(FramesUntil([&] { return !got.empty(); }));
    // Two frames would do for the second and third line; the extra one would bring up a surplus
    // fourth.
    Frames(3);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].text, "0.41");
    EXPECT_EQ(got[1].text, "0.42");
    EXPECT_EQ(got[2].text, "0.43");
    EXPECT_EQ(got[1].frame, got[0].frame + 1);
    EXPECT_EQ(got[2].frame, got[1].frame + 1);
    EXPECT_EQ(sounds(), 3);
}

TEST_F(BluetoothReaderTest, LineWithoutSubscribersIsLoggedAndDroppedSilently)
{
    LogCapture log;
    EmulatorProcess emulator({"--delay", "0", "--answer", "0.5"});
    auto device = ConnectTo(emulator);
    device->send({'1', '\n'});
    ASSERT_TRUE(FramesUntil([&] { return log.Contains(LogLevel::Info, "El contenido recibido es: 0.5"); }));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "El contenido esta disponible..."));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "El contenido NO esta disponible..."));
    EXPECT_EQ(sounds(), 0);
    // The line was taken from the device although nobody listened, so a later subscriber does not
    // receive it.
    EXPECT_FALSE(device->hasData());
}

TEST_F(BluetoothReaderTest, CrBeforeLfReachesTheEngineAndReadsTheSame)
{
    EmulatorProcess emulator({"--delay", "0", "--crlf", "--answer", "0.2 0.4"});
    auto device = ConnectTo(emulator);
    std::vector<Delivery> got;
    Subscribe(got);
    device->send({'2', '\n'});
    ASSERT_TRUE(FramesUntil([&] { return !got.empty(); }));
    // A CR left at the end of the text counts as white space around the field and does not spoil
    // the number.
    const auto medicion = LineaMedicion::Leer(got[0].text, 2);
    ASSERT_TRUE(medicion);
    EXPECT_EQ(medicion->tiempoContacto, 0.2f);
    EXPECT_EQ(medicion->tiempoVuelo, 0.4f);
}

TEST_F(BluetoothReaderTest, EmptyPacketLogsTheErrorAndReceivingGoesOn)
{
    LogCapture log;
    // The answers go out in this order, one per request: first the empty line, then 0.5 to show
    // that reading continues.
    EmulatorProcess emulator({"--delay", "0", "--answer", "", "--answer", "0.5"});
    auto device = ConnectTo(emulator);
    std::vector<Delivery> got;
    Subscribe(got);
    device->send({'1', '\n'});
    ASSERT_TRUE(FramesUntil([&] { return log.Contains(LogLevel::Error, "El contenido no es valido."); }));
    EXPECT_TRUE(got.empty());
    device->send({'1', '\n'});
    ASSERT_TRUE(FramesUntil([&] { return !got.empty(); }));
    EXPECT_EQ(got[0].text, "0.5");
}

TEST_F(BluetoothReaderTest, HighBytesAndAnOverlongRunDoNotStopTheReader)
{
    EmulatorProcess emulator({"--delay", "0", "--garbage", "2000", "--answer", "0.5"});
    auto device = ConnectTo(emulator);
    std::vector<Delivery> got;
    Subscribe(got);
    device->send({'1', '\n'});
    // The run may or may not lead to a delivery, so there is no condition to wait for and the test
    // just lets 0.3 seconds pass.
    FramesUntil([] { return false; }, 0.3);
    device->send({'1', '\n'});
    ASSERT_TRUE(FramesUntil([&] { return !got.empty(); }));
    EXPECT_EQ(got.back().text, "0.5");
    EXPECT_TRUE(device->isReceiving());
    EXPECT_LE(device->bufferedInput(), 1024u);
}

TEST_F(BluetoothReaderTest, SecondReaderRemovesItselfAndTheFirstKeepsDeliveringWithItsSound)
{
    ScreenObject& other = runtime().CreateObject("OtroLector");
    AudioSource& otherSound = other.AddComponent<AudioSource>();
    other.AddComponent<BluetoothReader>();
    Frame();
    EXPECT_EQ(other.GetComponent<BluetoothReader>(), nullptr);
    EXPECT_NE(other.GetComponent<AudioSource>(), nullptr);
    EXPECT_EQ(BluetoothReader::instance.get(), reader);

    auto mat = SimulatedMat::Create();
    BluetoothManager::PrepararDispositivo(*mat);
    LinkAdapter::SetScripted(true);
    mat->connect();
    Frame();
    std::vector<Delivery> got;
    Subscribe(got);
    LinkAdapter::InjectLine("0.61");
    Frames(2);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].text, "0.61");
    EXPECT_EQ(sounds(), 1);
    EXPECT_EQ(otherSound.playCount(), 0);
}

TEST_F(BluetoothReaderTest, CurrentDeviceChangesOnlyWhenReceivingStarts)
{
    ConnectionScreen screen = BuildConnectionScreen();
    LinkAdapter::SetScripted(true);
    EXPECT_FALSE(BluetoothReader::CurrentDevice());
    LinkAdapter::showDevicePicker();
    LinkAdapter::PickDevice(0);
    auto first = screen.manager->device;
    ASSERT_TRUE(first);
    EXPECT_FALSE(BluetoothReader::CurrentDevice());
    screen.manager->Conectar();
    Frame();
    EXPECT_EQ(BluetoothReader::CurrentDevice(), first);

    LinkAdapter::showDevicePicker();
    LinkAdapter::PickDevice(0);
    auto second = screen.manager->device;
    // Picking the same list entry again gives a new device object, and the first one stays current
    // until the second starts receiving.
    ASSERT_NE(second, first);
    EXPECT_EQ(BluetoothReader::CurrentDevice(), first);
    EXPECT_TRUE(first->isConnected());
    screen.manager->Conectar();
    Frame();
    EXPECT_EQ(BluetoothReader::CurrentDevice(), second);
    EXPECT_TRUE(first->isConnected());

    second->close();
    Frame();
    // Closing does not reset the current device, so a non-null value does not prove that the link
    // is up.
    EXPECT_EQ(BluetoothReader::CurrentDevice(), second);
}

TEST_F(BluetoothReaderTest, AnIdleLinkIsLoggedOnceWhenItGoesIdleAndOnceWhenDataFlowsAgain)
{
    LogCapture log;
    LinkAdapter::SetScripted(true);
    auto mat = SimulatedMat::Create();
    BluetoothManager::ConectarAlIniciar(mat);
    std::vector<Delivery> got;
    Subscribe(got);
    // Ten minutes of frames without a line, then a line, then ten minutes more.
    constexpr int TenMinutes = 60 * 60 * 10;
    // 60 frames times 60 seconds times 10 minutes is 36000 frames, run back to back without any
    // real waiting.
    Frames(TenMinutes);
    mat->Inject("0.5");
    Frames(3);
    Frames(TenMinutes);
    ASSERT_EQ(got.size(), 1u);
    int idle = 0;
    int again = 0;
    std::size_t bytes = 0;
    for (const LogCapture::Entry& entry : log.entries()) {
        bytes += entry.message.size();
        if (entry.message == "El contenido NO esta disponible...")
            ++idle;
        if (entry.message.rfind("El contenido vuelve a estar disponible tras ", 0) == 0) {
            ++again;
            const std::string count = entry.message.substr(std::string("El contenido vuelve a estar disponible tras ").size());
            // The number after the prefix counts the idle frames. The margin of 2 allows for
            // frames at the start, so 35998 is enough.
            EXPECT_GE(std::stoi(count), TenMinutes - 2);
        }
    }
    // The link goes idle twice, before and after the injected line, but data resumes only once.
    EXPECT_EQ(idle, 2);
    EXPECT_EQ(again, 1);
    // Twenty minutes of connection cost a few hundred bytes of log, so a day stays far below 1 MB.
    EXPECT_LT(bytes, 1000u);
}
