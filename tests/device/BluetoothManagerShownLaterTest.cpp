// SPDX-License-Identifier: GPL-3.0-or-later
// The connection screen shown after the device was picked and perhaps connected elsewhere
// (on the command line, on an earlier visit): the device's name takes the colour of its state.
#include "device/DeviceFixture.h"

using namespace Quenda;
using namespace Quenda::Platform;

namespace {

class BluetoothManagerShownLater : public Quenda::Testing::DeviceFixture {};

TEST_F(BluetoothManagerShownLater, TheDeviceNameIsColouredByTheStateItIsIn)
{
    struct Case {
        const char* what;
        bool connect;
        bool connected;
    };
    for (const Case& c : {Case{"connected before", true, true}, Case{"picked, not connected", false, false}}) {
        SCOPED_TRACE(c.what);
        Runtime::ResetForTests();
        LinkAdapter::ResetForTests();
        LinkAdapter::AttachTo(runtime());
        LinkAdapter::showDevicePicker();
        LinkAdapter::PickDevice(0);
        ASSERT_TRUE(LinkAdapter::lastPicked());
        if (c.connect) {
            LinkAdapter::lastPicked()->connect();
            ASSERT_TRUE(FramesUntil([] { return LinkAdapter::lastPicked()->isConnected(); }));
        }
        ConnectionScreen s = BuildConnectionScreen();
        Frame();
        EXPECT_EQ(s.label->text, "Simulador de plataforma");
        EXPECT_EQ(s.label->color, c.connected ? s.manager->colorOn : Color::Black());
    }
}

} // namespace
