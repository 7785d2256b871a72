// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/ConnectionStatus.h"
#include "device/DeviceFixture.h"
#include "support/EmulatorProcess.h"
#include "platform/link/SimulatedMat.h"
#include "platform/log/LogCapture.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

using namespace Quenda;
using namespace Quenda::Platform;
using Quenda::Testing::EmulatorProcess;

namespace {

// Drives the connection screen through picks at the adapter and the manager's connect, disconnect
// and send calls, and checks what the screen then shows. A connect request takes effect in a later
// frame, so the tests run frames between asking and checking. The label's colour and the indicator
// are checked apart because they differ: after an established link ends the indicator is red while
// the label keeps colorOn. Links come from the simulator, from an emulator process or from a path
// that does not exist.
const Color Green{0.0f, 1.0f, 0.0f, 1.0f};
const Color Red{1.0f, 0.0f, 0.0f, 1.0f};

class BluetoothManagerTest : public Quenda::Testing::DeviceFixture {};

} // namespace

TEST_F(BluetoothManagerTest, PickShowsTheNameAndEnablesConnectCancelShowsNinguno)
{
    ConnectionScreen s = BuildConnectionScreen();
    LinkAdapter::showDevicePicker();
    LinkAdapter::PickDevice(0);
    ASSERT_TRUE(s.manager->device);
    EXPECT_EQ(s.label->text, "Simulador de plataforma");
    EXPECT_TRUE(s.connectBtn->interactable);
    EXPECT_EQ(s.label->color, Color::Black());

    LinkAdapter::showDevicePicker();
    // An empty choice stands for a cancelled picker and clears the earlier pick instead of keeping
    // it.
    LinkAdapter::PickDevice(std::nullopt);
    EXPECT_FALSE(s.manager->device);
    EXPECT_EQ(s.label->text, "NINGUNO");
    EXPECT_FALSE(s.connectBtn->interactable);
    // With no device picked these calls have nothing to act on. No value is checked afterwards, so
    // the test passes when they and the next frame run to their end.
    s.manager->Conectar();
    s.manager->Disconnect();
    s.manager->Send("x");
    Frame();
}

TEST_F(BluetoothManagerTest, ConnectTurnsLabelAndIndicatorOnAndRaisesOnConnected)
{
    LogCapture log;
    ConnectionScreen s = BuildConnectionScreen();
    int raised = 0;
    s.manager->OnConnected.Add([&] { ++raised; });
    // The fixture builds the indicator white, so the red seen after this frame was painted by the
    // screen itself.
    Frame();
    EXPECT_EQ(s.indicator->color, Red);
    LinkAdapter::showDevicePicker();
    LinkAdapter::PickDevice(0);
    s.manager->Connect();
    Frame();
    EXPECT_EQ(s.label->color, s.manager->colorOn);
    EXPECT_EQ(s.indicator->color, Green);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Dispositivo conectado correctamente: Simulador de plataforma"));

    s.manager->Desconectar();
    EXPECT_EQ(s.indicator->color, Red);
    EXPECT_EQ(s.label->color, s.manager->colorOn);
}

TEST_F(BluetoothManagerTest, DeviceOffSetsColorOffAndRaisesOnDisconnectedButLeavesTheIndicator)
{
    LogCapture log;
    ConnectionScreen s = BuildConnectionScreen();
    int raised = 0;
    s.manager->OnDisconnected.Add([&] { ++raised; });
    Frame();
    // White is set after the first frame has painted the indicator, so a repaint caused by the
    // failed connection would show.
    s.indicator->color = Color::White();
    s.manager->HandleOnDevicePicked(LinkAdapter::OpenPath("/nonexistent/quenda-mat"));
    s.manager->Conectar();
    Frame();
    EXPECT_EQ(s.label->color, s.manager->colorOff);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(s.indicator->color, Color::White());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Dispositivo desconectado: /nonexistent/quenda-mat"));
    EXPECT_TRUE(s.manager->device);
}

TEST_F(BluetoothManagerTest, HangUpGivesDisconnectedOnceIndicatorRedLabelKeepsItsColour)
{
    // The link stays up until the request further down is answered, then the emulator hangs up, so
    // the test decides when the loss happens.
    EmulatorProcess emulator({"--delay", "0", "--answer", "0.5", "--hangup-after", "1"});
    ConnectionScreen s = BuildConnectionScreen();
    int disconnected = 0;
    LinkAdapter::disconnected.Add([&](std::shared_ptr<LinkDevice>) { ++disconnected; });
    s.manager->HandleOnDevicePicked(LinkAdapter::OpenPath(emulator.slavePath()));
    s.manager->Conectar();
    ASSERT_TRUE(FramesUntil([&] { return s.manager->device->isConnected(); }));
    EXPECT_EQ(s.indicator->color, Green);
    s.manager->device->send({'1', '\n'});
    ASSERT_TRUE(FramesUntil([&] { return disconnected > 0; }));
    // A condition that is never true makes this a plain wait of 0.2 seconds, in which a second
    // disconnected event would still be counted.
    FramesUntil([] { return false; }, 0.2);
    EXPECT_EQ(disconnected, 1);
    EXPECT_EQ(s.indicator->color, Red);
    EXPECT_EQ(s.label->color, s.manager->colorOn);
    EXPECT_FALSE(s.manager->device->isReceiving());
}

TEST_F(BluetoothManagerTest, IndicatorCreatedWhileConnectedStartsGreen)
{
    auto mat = SimulatedMat::Create();
    BluetoothManager::ConectarAlIniciar(mat);
    Frame();
    ASSERT_EQ(BluetoothReader::CurrentDevice(), mat);
    // The connection was made before this screen existed, so the indicator has to take its colour
    // from the current state and cannot wait for an event.
    ConnectionScreen s = BuildConnectionScreen();
    // The start-up pick is the screen's picked device.
    EXPECT_EQ(s.manager->device, mat);
    EXPECT_EQ(s.label->text, "Simulador de plataforma");
    EXPECT_TRUE(s.connectBtn->interactable);
    Frame();
    EXPECT_EQ(s.indicator->color, Green);
}

TEST_F(BluetoothManagerTest, SendWritesTheTextAndOneLineFeedToThePickedDevice)
{
    const auto record = std::filesystem::temp_directory_path() / ("quenda-send-" + std::to_string(::getpid()));
    std::filesystem::remove(record);
    {
        EmulatorProcess emulator({"--record", record.string()});
        ConnectionScreen s = BuildConnectionScreen();
        s.manager->HandleOnDevicePicked(LinkAdapter::OpenPath(emulator.slavePath()));
        s.manager->Conectar();
        ASSERT_TRUE(FramesUntil([&] { return s.manager->device->isConnected(); }));
        // Empty text sends nothing, not even a line feed. The file then holds only the second
        // text: four letters, a space, one question mark for ñ and the line feed, which makes the
        // 7 bytes awaited below.
        s.manager->Send("");
        s.manager->Send("hola ñ");
        auto recorded = [&] {
            std::ifstream in(record, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        };
        ASSERT_TRUE(FramesUntil([&] { return recorded().size() >= 7; }));
        EXPECT_EQ(recorded(), "hola ?\n");
    }
    std::filesystem::remove(record);
}

// The state text and colour follow the reader: a device picked while no manager listened (the
// picker left open while the coach went back to "Inicio") still reads once connected.
TEST_F(BluetoothManagerTest, TheStateShownIsTheReadersWhateverWasPressed)
{
    auto first = SimulatedMat::Create();
    BluetoothManager::ConectarAlIniciar(first);
    Frame();
    {
        ConnectionScreen s = BuildConnectionScreen();
        Frame();
        EXPECT_EQ(ConnectionStatus::Current().text, "Conectado: Simulador de plataforma");
        s.manager->Desconectar();
        Frame();
        EXPECT_EQ(ConnectionStatus::Current().text, "Sin conexión");
        EXPECT_EQ(s.indicator->color, Red);
        LinkAdapter::showDevicePicker();
        // With the manager gone the picker is still open, so the pick that follows has no listener
        // on this screen.
        runtime().Destroy(s.manager->gameObject());
        Frame();
    }
    // Picked on another screen: nobody prepares it there.
    LinkAdapter::PickDevice(0);
    ConnectionScreen s = BuildConnectionScreen();
    std::vector<std::string> got;
    BluetoothReader::OnDataReceive.Add([&](std::string line) { got.push_back(line); });
    // The device was picked unheard, so it must have been prepared by the time this call connects
    // it, or the injected line would not arrive at OnDataReceive.
    s.manager->Conectar();
    Frame();
    EXPECT_EQ(ConnectionStatus::Current().kind, ConnectionStatus::Kind::Connected);
    EXPECT_EQ(s.indicator->color, Green);
    EXPECT_TRUE(LinkAdapter::InjectLine("0.5"));
    Frames(3);
    EXPECT_EQ(got, std::vector<std::string>{"0.5"});
}

TEST_F(BluetoothManagerTest, AFailedOrLostConnectionSaysWhyInWords)
{
    ConnectionScreen s = BuildConnectionScreen();
    s.manager->HandleOnDevicePicked(LinkAdapter::OpenPath("/nonexistent/ttyUSB0"));
    // The handler is called directly here, without the picker, so the adapter is told of the
    // device separately.
    LinkAdapter::RememberPicked(s.manager->device);
    s.manager->Conectar();
    // Read before any frame has run, while the request is still pending.
    EXPECT_EQ(ConnectionStatus::Current().text, "Conectando…");
    Frame();
    EXPECT_EQ(ConnectionStatus::Current().text, "Error: no existe /nonexistent/ttyUSB0");
    EXPECT_EQ(s.indicator->color, Red);

    EmulatorProcess emulator({"--delay", "0", "--answer", "0.5", "--hangup-after", "1"});
    s.manager->HandleOnDevicePicked(LinkAdapter::OpenPath(emulator.slavePath()));
    LinkAdapter::RememberPicked(s.manager->device);
    s.manager->Conectar();
    ASSERT_TRUE(FramesUntil([&] { return ConnectionStatus::Current().kind == ConnectionStatus::Kind::Connected; }));
    EXPECT_EQ(s.indicator->color, Green);
    s.manager->device->send({'1', '\n'});
    ASSERT_TRUE(FramesUntil([&] { return !s.manager->device->isConnected(); }));
    EXPECT_EQ(ConnectionStatus::Current().text, "Conexión perdida: " + emulator.slavePath());
    // The status text is already right before this frame; the indicator is only checked after it.
    Frame();
    EXPECT_EQ(s.indicator->color, Red);
}
