#include <chrono>

#include <gtest/gtest.h>

#include "platform/locale/Clock.h"

namespace Quenda::Platform {
namespace {

TEST(Clock, FixedClockStaysUntilAdvanced) {
    Clock::SetFixed(1709653329500);
    EXPECT_EQ(Clock::NowUtcMillis(), 1709653329500);
    EXPECT_EQ(Clock::NowUtcSeconds(), 1709653329);
    Clock::Advance(600);
    EXPECT_EQ(Clock::NowUtcMillis(), 1709653330100);
    EXPECT_EQ(Clock::NowUtcSeconds(), 1709653330);
    Clock::SetFixed(-1);
    EXPECT_EQ(Clock::NowUtcSeconds(), -1);  // whole seconds round toward the past
    Clock::UseSystem();
}

TEST(Clock, SystemClockFollowsTheSystem) {
    Clock::UseSystem();
    Clock::Advance(1000000);  // no effect on the system clock
    using namespace std::chrono;
    const int64_t before = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    const int64_t now = Clock::NowUtcMillis();
    const int64_t after = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
}

}  // namespace
}  // namespace Quenda::Platform
