// SPDX-License-Identifier: GPL-3.0-or-later
// The window's sleep on the link: a serial device on the emulator's pseudo-terminal needs no
// frames while it waits, its descriptor wakes SDL's event wait once a line comes, and only once
// until it is watched again; output to write and lines not read need frames.
#include <SDL.h>

#include <gtest/gtest.h>

#include "platform/gui/LinkWaker.h"
#include "platform/link/LinkAdapter.h"
#include "platform/link/LinkTestSupport.h"
#include "support/EmulatorProcess.h"
#include "support/ProcessStateTest.h"

using namespace Quenda::Platform;
using Quenda::Testing::EmulatorProcess;
using Quenda::Testing::PollUntil;

namespace {

class LinkWakerTest : public Quenda::Testing::ProcessStateTest {
protected:
    void SetUp() override {
        ProcessStateTest::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    }
    void TearDown() override {
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        ProcessStateTest::TearDown();
    }
    // Whether an event of type comes within the time; other events are passed over.
    static bool EventWithin(std::uint32_t type, int milliseconds) {
        const Uint32 until = SDL_GetTicks() + static_cast<Uint32>(milliseconds);
        SDL_Event event;
        for (;;) {
            const int left = static_cast<int>(until - SDL_GetTicks());
            if (left <= 0 || SDL_WaitEventTimeout(&event, left) == 0) return false;
            if (event.type == type) return true;
        }
    }
};

}  // namespace

TEST_F(LinkWakerTest, ALineWakesTheWaitOnceAndWorkInHandNeedsFrames) {
    EmulatorProcess emulator({"--delay", "0.3", "--answer", "0.5"});
    auto device = LinkAdapter::OpenPath(emulator.slavePath());
    device->setTerminator('\n');
    device->connect();
    ASSERT_TRUE(PollUntil([&] { return device->isConnected(); }));
    EXPECT_FALSE(LinkAdapter::NeedsFrames());
    const std::vector<int> descriptors = LinkAdapter::ReadDescriptors();
    ASSERT_EQ(descriptors.size(), 1u);

    LinkWaker waker;
    ASSERT_TRUE(waker.valid());
    waker.Watch(descriptors);
    // Nothing comes unasked.
    EXPECT_FALSE(EventWithin(waker.eventType(), 500));

    // The arming command waits to be written: only a frame writes it.
    device->send({'1', '\n'});
    EXPECT_TRUE(LinkAdapter::NeedsFrames());
    LinkAdapter::Poll(1.0f / 60.0f);
    EXPECT_FALSE(LinkAdapter::NeedsFrames());
    EXPECT_TRUE(EventWithin(waker.eventType(), 5000));
    // The line is not read yet: no second wake-up until watched again.
    EXPECT_FALSE(EventWithin(waker.eventType(), 300));
    waker.Watch(LinkAdapter::ReadDescriptors());
    EXPECT_TRUE(EventWithin(waker.eventType(), 2000));

    // Read, the line waits for its reader, who is moved by frames.
    LinkAdapter::Poll(1.0f / 60.0f);
    ASSERT_TRUE(device->hasData());
    EXPECT_TRUE(LinkAdapter::NeedsFrames());
    EXPECT_TRUE(device->read().has_value());
    EXPECT_FALSE(LinkAdapter::NeedsFrames());

    device->close();
    LinkAdapter::Poll(1.0f / 60.0f);
    EXPECT_TRUE(LinkAdapter::ReadDescriptors().empty());
    EXPECT_FALSE(LinkAdapter::NeedsFrames());
}
