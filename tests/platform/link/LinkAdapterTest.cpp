// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/link/LinkAdapter.h"
#include "platform/link/SimulatedMat.h"
#include "platform/log/LogCapture.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/WaitForFrame.h"
#include "support/ProcessStateTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quenda::Platform;

namespace {

// Checks the link adapter's device picker and the life of a device's receive routine, using the
// simulated mat in place of hardware. SetUp lets the base class prepare the process state before
// it attaches the adapter to the Runtime, so that Runtime::Frame drives the link. Tests add
// listeners to the adapter's static events and compare what those collected.
class LinkAdapterTest : public Quenda::Testing::ProcessStateTest {
protected:
    void SetUp() override
    {
        ProcessStateTest::SetUp();
        LinkAdapter::AttachTo(Runtime::Instance());
    }
};

// Adds one entry per frame: the packet read, or "-" when there was none. The coroutine holds its
// own shared_ptr to the device, but the vector is the caller's and must outlive it.
Routine CountFrames(std::shared_ptr<LinkDevice> device, std::vector<std::string>* seen)
{
    while (device->isReceiving()) {
        if (auto packet = device->read())
            seen->emplace_back(packet->begin(), packet->end());
        else
            seen->push_back("-");
        co_await WaitForFrame{};
    }
}

} // namespace

TEST_F(LinkAdapterTest, PickerOffersTheSimulatorFirstAndRaisesDevicePickedOncePerChoice)
{
    std::vector<std::shared_ptr<LinkDevice>> picked;
    LinkAdapter::devicePicked.Add([&](std::shared_ptr<LinkDevice> d) { picked.push_back(d); });
    LinkAdapter::showDevicePicker();
    EXPECT_TRUE(LinkAdapter::pickerVisible());
    ASSERT_FALSE(LinkAdapter::pickerEntries().empty());
    EXPECT_EQ(LinkAdapter::pickerEntries()[0].name, "Simulador de plataforma");

    LinkAdapter::PickDevice(0);
    EXPECT_FALSE(LinkAdapter::pickerVisible());
    ASSERT_EQ(picked.size(), 1u);
    ASSERT_TRUE(picked[0]);
    EXPECT_EQ(picked[0]->name(), "Simulador de plataforma");
    // Picking only hands over the device; connecting is a separate step.
    EXPECT_FALSE(picked[0]->isConnected());
    EXPECT_EQ(LinkAdapter::lastPicked(), picked[0]);

    LinkAdapter::showDevicePicker();
    // Choosing nothing still raises the event, with a null device, and clears lastPicked.
    LinkAdapter::PickDevice(std::nullopt);
    ASSERT_EQ(picked.size(), 2u);
    EXPECT_FALSE(picked[1]);
    EXPECT_FALSE(LinkAdapter::lastPicked());
}

TEST_F(LinkAdapterTest, ReceiveRoutineIsCalledOnceAfterConnectedAndRunsEachFrameUntilTheEnd)
{
    Runtime& runtime = Runtime::Instance();
    std::vector<std::string> order;
    std::vector<std::string> seen;
    int calls = 0;
    auto mat = SimulatedMat::Create();
    mat->setTerminator('\n');
    mat->receiveRoutine = [&](std::shared_ptr<LinkDevice> device) {
        ++calls;
        order.push_back("routine");
        return CountFrames(device, &seen);
    };
    LinkAdapter::connected.Add([&](std::shared_ptr<LinkDevice>) { order.push_back("connected"); });
    LinkAdapter::SetScripted(true);
    mat->connect();
    runtime.Frame(1.0f / 60.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"connected", "routine"}));
    LinkAdapter::InjectLine("0.5");
    runtime.Frame(1.0f / 60.0f);
    runtime.Frame(1.0f / 60.0f);
    mat->close();
    runtime.Frame(1.0f / 60.0f);
    runtime.Frame(1.0f / 60.0f);
    EXPECT_EQ(calls, 1);
    // The first frame finds no packet, the second reads the injected line and the third is empty
    // again. After close the loop's condition fails, so the last two frames add nothing.
    EXPECT_EQ(seen, (std::vector<std::string>{"-", "0.5", "-"}));
}

TEST_F(LinkAdapterTest, RequestEnableOnlyLogs)
{
    LogCapture log;
    LinkAdapter::requestEnable();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Bluetooth"));
}

