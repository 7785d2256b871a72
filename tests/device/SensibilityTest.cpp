// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/DeviceFixture.h"
#include "device/Sensibility.h"
#include "device/SensibilityOption.h"
#include "platform/controls/ToggleCustom.h"
#include "platform/controls/ToggleGroupCustom.h"
#include "support/EmulatorProcess.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

using namespace Quenda;
using namespace Quenda::Platform;
using Quenda::Testing::EmulatorProcess;

namespace {

// Checks that applying a sensitivity sends the text of the selected option to the reader's current
// device. SetUp builds a toggle group with two options, Setear sends the value of the one switched
// on, and the emulator writes the bytes it receives to a file that Recorded reads back. A test
// that expects output has to connect first, since Setear sends nothing without a current device.
class SensibilityTest : public Quenda::Testing::DeviceFixture {
protected:
    void SetUp() override
    {
        DeviceFixture::SetUp();
        record = std::filesystem::temp_directory_path()
            / ("quenda-sens-" + std::to_string(::getpid()) + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove(record);
        Runtime::BuildScope scope(runtime());
        ScreenObject& root = runtime().CreateObject("Sensibilidad");
        group = &root.AddChild("toggleGroup").AddComponent<ToggleGroupCustom>();
        group->allowSwitchOff = false;
        sensibility = &root.AddComponent<Sensibility>();
        sensibility->toggleGroup = *group;
        for (const char* value : {"BAJA", "Máxima"}) {
            ScreenObject& option = group->gameObject().AddChild(value);
            ToggleCustom& toggle = option.AddComponent<ToggleCustom>();
            toggle.SetGroup(group);
            option.AddComponent<SensibilityOption>().Value = value;
            toggles.push_back(&toggle);
        }
        // BAJA is the starting choice; turning Máxima on later relies on the group to switch this
        // one off.
        toggles[0]->SetIsOn(true);
    }
    void TearDown() override
    {
        DeviceFixture::TearDown();
        std::filesystem::remove(record);
    }

    // Opens the file afresh on each call, so it can be polled; a file not yet written reads as
    // empty.
    std::string Recorded() const
    {
        std::ifstream in(record, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Waits for the current device because Setear depends on it. A failed ASSERT leaves only this
    // helper, not the test.
    void ConnectTo(EmulatorProcess& emulator)
    {
        BluetoothManager::ConectarAlIniciar(LinkAdapter::OpenPath(emulator.slavePath()));
        ASSERT_TRUE(FramesUntil([] { return BluetoothReader::CurrentDevice() != nullptr; }));
    }

    std::filesystem::path record;
    ToggleGroupCustom* group = nullptr;
    Sensibility* sensibility = nullptr;
    std::vector<ToggleCustom*> toggles;
};

} // namespace

TEST_F(SensibilityTest, ApplyTwiceSendsTheChosenCommandTwice)
{
    EmulatorProcess emulator({"--record", record.string()});
    ConnectTo(emulator);
    sensibility->Setear();
    sensibility->Setear();
    // BAJA and its line feed are 5 bytes, so two sends make 10; the repeated choice is not
    // suppressed.
    ASSERT_TRUE(FramesUntil([&] { return Recorded().size() >= 10; }));
    EXPECT_EQ(Recorded(), "BAJA\nBAJA\n");
}

TEST_F(SensibilityTest, NonAsciiLetterGoesOutAsQuestionMark)
{
    EmulatorProcess emulator({"--record", record.string()});
    ConnectTo(emulator);
    toggles[1]->SetIsOn(true);
    sensibility->Setear();
    // The two UTF-8 bytes of á go out as one question mark, which gives 7 bytes with the line
    // feed.
    ASSERT_TRUE(FramesUntil([&] { return Recorded().size() >= 7; }));
    EXPECT_EQ(Recorded(), std::string("M\x3Fxima\n"));
}

TEST_F(SensibilityTest, WithoutACurrentDeviceNothingIsSent)
{
    EmulatorProcess emulator({"--record", record.string()});
    auto device = LinkAdapter::OpenPath(emulator.slavePath());
    device->setTerminator('\n');
    device->connect(); // connected, but receiving never started through the reader
    ASSERT_TRUE(FramesUntil([&] { return device->isConnected(); }));
    sensibility->Setear();
    FramesUntil([] { return false; }, 0.2);
    EXPECT_FALSE(BluetoothReader::CurrentDevice());
    // An empty file alone could mean that bytes were still queued, so the output queue is checked
    // too.
    EXPECT_EQ(device->pendingOutput(), 0u);
    EXPECT_EQ(Recorded(), "");
}
