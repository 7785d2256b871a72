// SPDX-License-Identifier: GPL-3.0-or-later
// The serial link under faults, over the jump-mat emulator's real pseudo-terminal: the device
// going away in the middle of a series, and floods of lines and of bytes without a line end.

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "device/BluetoothManager.h"
#include "device/StatusConnection.h"
#include "platform/controls/Image.h"
#include "support/EmulatorProcess.h"
#include "platform/link/LinkDevice.h"
#include "platform/log/LogCapture.h"
#include "recording/ModoEngine.h"
#include "recording/RecordingFixture.h"
#include "records/Entrenamiento.h"

namespace Quenda {
namespace {

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer keeps freed memory in quarantine, so resident memory tells nothing about a
// flood there; the bound on waiting lines is checked in every build.
constexpr bool kResidentMemoryIsMeaningful = false;
#else
constexpr bool kResidentMemoryIsMeaningful = true;
#endif

using Platform::Color;
using Platform::LinkAdapter;
using Platform::LinkDevice;
using Testing::EmulatorProcess;

const Color Green{0.0f, 1.0f, 0.0f, 1.0f};
const Color Red{1.0f, 0.0f, 0.0f, 1.0f};

// Resident memory of this process in kB, from /proc/self/status.
long ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == "VmRSS:") {
            long kb = 0;
            status >> kb;
            return kb;
        }
    }
    return -1;
}

class DeviceFaultTest : public Testing::RecordingFixture {
protected:
    void SetUp() override {
        RecordingFixture::SetUp();
        disconnected = 0;
        manager = nullptr;
        disconnectedId = LinkAdapter::disconnected.Add([this](std::shared_ptr<LinkDevice>) { ++disconnected; });
    }

    // Frames with a little wall time between them, so the emulator's answers can arrive.
    bool FramesUntil(const std::function<bool()>& done, double seconds = 5.0) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < limit) {
            Frame();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    // Picks the emulator's terminal and connects to it as the connection screen does, and
    // waits until it receives.
    std::shared_ptr<LinkDevice> ConnectTo(const EmulatorProcess& emulator) {
        if (manager == nullptr) {
            Platform::Runtime::BuildScope scope(runtime());
            Platform::ScreenObject& screen = runtime().CreateObject("Conexion");
            auto& label = screen.AddChild("deviceSelectedText").AddComponent<Platform::Label>();
            auto& button = screen.AddChild("btnConectar").AddComponent<Platform::Button>();
            manager = &screen.AddComponent<BluetoothManager>();
            manager->deviceSelectedText = label;
            manager->connectBtn = button;
        }
        manager->HandleOnDevicePicked(LinkAdapter::OpenPath(emulator.slavePath()));
        manager->Conectar();
        auto device = manager->device;
        EXPECT_TRUE(FramesUntil([&] { return BluetoothReader::CurrentDevice() == device && device->isReceiving(); }));
        return device;
    }

    // A series screen of five jumps for a stored athlete, with a connection indicator.
    ModoEngine& SeriesScreen() {
        Models::Usuario usuario;
        usuario.Apellido = "Ruiz";
        usuario.Nombre = "Ana";
        Seed({}, {usuario});
        ModoEngine& engine = Build<ModoEngine>();
        {
            Platform::Runtime::BuildScope scope(runtime());
            Platform::ScreenObject& status = runtime().CreateObject("Estado");
            indicator = &status.AddChild("statusIndicator").AddComponent<Platform::Image>();
            indicator->color = Color::White();
            status.AddComponent<StatusConnection>().statusIndicator = *indicator;
        }
        Frame();
        form->usuarioDropdown->Choose(1);
        form->saltoDropdown->Choose(3);
        form->SetSliderText(5.0f);
        return engine;
    }

    BluetoothManager* manager = nullptr;
    int disconnected = 0;
    int disconnectedId = 0;
    Platform::Image* indicator = nullptr;
};

// The emulator hangs up after two answers, or is killed after two answers.
TEST_F(DeviceFaultTest, ADeviceLostMidRunKeepsTheRowsSavesThemAndAllowsReconnecting) {
    for (const bool hangUp : {true, false}) {
        SCOPED_TRACE(hangUp ? "hang-up" : "killed");
        SetUp();
        ModoEngine& engine = SeriesScreen();
        std::vector<std::string> options{"--delay", "0", "--answer", "0.41", "--answer", "0.42"};
        if (hangUp) options.insert(options.end(), {"--hangup-after", "2"});
        auto emulator = std::make_unique<EmulatorProcess>(options);
        auto device = ConnectTo(*emulator);
        ASSERT_TRUE(FramesUntil([&] { return indicator->color == Green; }));

        engine.StartJumps();
        ASSERT_TRUE(FramesUntil([&] { return engine.currentEntrenamientos().size() == 2; }));
        if (!hangUp) emulator.reset();
        ASSERT_TRUE(FramesUntil([&] { return disconnected > 0; }));
        FramesUntil([] { return false; }, 0.3);
        EXPECT_EQ(disconnected, 1);
        EXPECT_EQ(indicator->color, Red);
        EXPECT_FALSE(device->isReceiving());
        ASSERT_EQ(engine.currentEntrenamientos().size(), 2u);
        EXPECT_EQ(engine.currentEntrenamientos()[1].TiempoVuelo, 0.42f);
        EXPECT_EQ(RowNames(), (std::vector<std::string>{"01", "02"}));

        ASSERT_TRUE(engine.Guardar());
        const auto saved = ReadAll<Models::Entrenamiento>();
        ASSERT_EQ(saved.size(), 2u);
        EXPECT_EQ(saved[0].TiempoVuelo, 0.41f);
        EXPECT_EQ(saved[1].TiempoVuelo, 0.42f);

        // A new device takes over: the indicator turns green and the next run records from it.
        EmulatorProcess second({"--delay", "0", "--answer", "0.55"});
        auto other = ConnectTo(second);
        EXPECT_TRUE(FramesUntil([&] { return indicator->color == Green; }));
        engine.StartJumps();
        ASSERT_TRUE(FramesUntil([&] {
            const auto& run = engine.currentEntrenamientos();
            return !run.empty() && run.back().TiempoVuelo == 0.55f;
        }));
        EXPECT_EQ(disconnected, 1);
        TearDown();
    }
    SetUp();
}

// A subscriber that counts the lines it gets and the most it got in one frame.
struct FrameCounter {
    int total = 0;
    int thisFrame = 0;
    int mostInAFrame = 0;
    void Line() {
        ++total;
        mostInAFrame = std::max(mostInAFrame, ++thisFrame);
    }
};

TEST_F(DeviceFaultTest, FloodsAreDeliveredOneLinePerFrameInFlatMemory) {
    struct Flood {
        const char* name;
        std::vector<std::string> options;
        int leastLines;     // lines the reader must have delivered
        int leastDropped;   // overlong runs the link must have dropped (a run is dropped once)
    };
    const std::vector<Flood> floods = {
        // The link keeps at most MaxWaitingPackets lines waiting; the rest of the burst gives way.
        {"100000 lines", {"--delay", "0", "--answer", "0.5", "--burst", "100000"},
         static_cast<int>(Platform::LinkDevice::MaxWaitingPackets), 0},
        // Ten megabytes without a line end, then one line: the overlong runs are dropped.
        {"10 MB of garbage", {"--delay", "0", "--answer", "0.5", "--garbage", "10000000"}, 0, 1},
    };
    for (const Flood& flood : floods) {
        SCOPED_TRACE(flood.name);
        SetUp();
        Platform::LogCapture log;
        FrameCounter counter;
        const int id = BluetoothReader::OnDataReceive.Add([&](std::string) { counter.Line(); });
        EmulatorProcess emulator(flood.options);
        auto device = ConnectTo(emulator);
        Frames(10);
        const long before = ResidentKb();
        device->send({'1', '\n'});
        // Frames until the flood has been taken in, within a bounded wall time.
        const auto dropped = [&] {
            int n = 0;
            for (const auto& entry : log.entries()) n += entry.message.starts_with("Paquete descartado");
            return n;
        };
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        int frames = 0;
        int droppedSoFar = 0;
        std::size_t mostWaiting = 0;
        while (std::chrono::steady_clock::now() < limit &&
               (counter.total < flood.leastLines || droppedSoFar < flood.leastDropped)) {
            counter.thisFrame = 0;
            Frame();
            mostWaiting = std::max(mostWaiting, device->waitingPackets());
            if (++frames % 8 == 0) std::this_thread::sleep_for(std::chrono::microseconds(500));
            if (frames % 64 == 0) droppedSoFar = dropped();
        }
        // The rest of the flood, still taken in at the link's pace.
        for (int i = 0; i < 600; ++i, ++frames) {
            counter.thisFrame = 0;
            Frame();
            mostWaiting = std::max(mostWaiting, device->waitingPackets());
        }
        const long after = ResidentKb();
        EXPECT_LE(counter.mostInAFrame, 1);
        EXPECT_GE(counter.total, flood.leastLines);
        EXPECT_TRUE(device->isConnected());
        EXPECT_EQ(disconnected, 0);
        EXPECT_GE(dropped(), flood.leastDropped);
        // The link's queue of waiting lines is bounded, so the burst leaves memory flat.
        EXPECT_LE(mostWaiting, Platform::LinkDevice::MaxWaitingPackets);
        if (kResidentMemoryIsMeaningful) {
            EXPECT_LT(after - before, 4 * 1024) << "VmRSS " << before << " kB -> " << after << " kB";
        }
        RecordProperty(std::string("rss_growth_kb_") + (flood.leastLines > 0 ? "lines" : "garbage"),
                       std::to_string(after - before));
        std::printf("%s: %d lines in %d frames, VmRSS %ld -> %ld kB\n", flood.name, counter.total, frames, before,
                    after);
        BluetoothReader::OnDataReceive.Remove(id);
        TearDown();
    }
    SetUp();
}

}  // namespace
}  // namespace Quenda
